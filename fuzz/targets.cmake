# The fuzz targets and the libraries they stand on; read by fuzz/CMakeLists.txt (the
# libFuzzer build) and tests/hardening (the corpus replay in the ordinary build).
# A name n is the routine Fuzz<N> (declared in targets.h, defined in targets/) and the
# corpus folder corpus/<n>.
set(PARETO_FUZZ_TARGET_NAMES
  chart_file
  chart_merge
  chrtmode
  csv_import
  defaults_cnf
  devname
  dif_import
  film_scd
  key_script
  lut_scd
  plot_print
  printer_config
  printer_files
  printers_dat
  printers_des
  terminal_input
  text_file
  vidmode)
file(GLOB PARETO_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/targets/*.cpp)
list(APPEND PARETO_FUZZ_TARGET_SOURCES ${CMAKE_CURRENT_LIST_DIR}/support/fuzz_program.cpp)
set(PARETO_FUZZ_TARGET_LIBS pareto_app pareto_key_script pareto_display)
