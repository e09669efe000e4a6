pareto_bench(bench_spreadsheets SOURCES ${CMAKE_CURRENT_LIST_DIR}/spreadsheet_files.cpp LIBS pareto_app)
