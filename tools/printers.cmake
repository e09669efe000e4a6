# The printer driver files: PRINTERS.DAT and PRINTERS.DES made from the readable table in
# data/printers.txt by pareto-printers, which is installed so that users can make their
# own. Both files go beside the program's other data and into the build tree's data/.
add_executable(make_printers
  ${CMAKE_CURRENT_LIST_DIR}/make_printers.cpp
  ${PROJECT_SOURCE_DIR}/src/hardcopy/printer_codec.cpp
  ${PROJECT_SOURCE_DIR}/src/hardcopy/printer_table.cpp
  ${PROJECT_SOURCE_DIR}/src/numbers/real48.cpp)
target_include_directories(make_printers PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(make_printers PROPERTIES OUTPUT_NAME pareto-printers)

set(PARETO_PRINTER_FILES_DIR ${PROJECT_BINARY_DIR}/data)
set(printer_table ${PROJECT_SOURCE_DIR}/data/printers.txt)
add_custom_command(
  OUTPUT ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DAT ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DES
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PARETO_PRINTER_FILES_DIR}
  COMMAND make_printers ${printer_table}
    ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DAT ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DES
  DEPENDS make_printers ${printer_table}
  COMMENT "Making the printer driver files from data/printers.txt"
  VERBATIM)
add_custom_target(printer_files ALL
  DEPENDS ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DAT ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DES)

install(TARGETS make_printers RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Relative, so that an install under another prefix puts them beside the rest; the
# program looks in PARETO_DATA_DIR, which is this folder under the configured prefix.
install(FILES ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DAT ${PARETO_PRINTER_FILES_DIR}/PRINTERS.DES
  DESTINATION ${CMAKE_INSTALL_DATADIR}/pareto)
