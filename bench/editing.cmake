pareto_bench(bench_editing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editing_bench.cpp
  LIBS pareto_app)
