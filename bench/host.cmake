pareto_bench(bench_host SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_files.cpp LIBS pareto_host)
