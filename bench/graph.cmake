# Speed of the graphics library's busiest operations.
pareto_bench(bench_graph SOURCES ${CMAKE_CURRENT_LIST_DIR}/graph_bench.cpp LIBS pareto_graph)
