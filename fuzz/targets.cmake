# The fuzz targets and the libraries they stand on; read by fuzz/CMakeLists.txt (the
# libFuzzer build) and tests/hardening (the corpus replay in the ordinary build).
# A name n is the routine Fuzz<N> in targets/<n>_fuzz.cpp and the corpus folder corpus/<n>.
set(PARETO_FUZZ_TARGET_NAMES
  chart_file
  chart_merge
  dif_import
  key_script
  printer_config
  printer_files
  text_file
  vidmode)
set(PARETO_FUZZ_TARGET_SOURCES ${CMAKE_CURRENT_LIST_DIR}/support/fuzz_program.cpp)
foreach(name ${PARETO_FUZZ_TARGET_NAMES})
  list(APPEND PARETO_FUZZ_TARGET_SOURCES ${CMAKE_CURRENT_LIST_DIR}/targets/${name}_fuzz.cpp)
endforeach()
set(PARETO_FUZZ_TARGET_LIBS pareto_app pareto_display)
