pareto_bench(bench_snapshot SOURCES ${CMAKE_CURRENT_LIST_DIR}/snapshot_bench.cpp LIBS pareto_app)
