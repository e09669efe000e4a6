pareto_bench(bench_shell SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_bench.cpp LIBS pareto_app)
if(TARGET pareto)
  add_dependencies(bench_shell pareto)
endif()
