pareto_bench(bench_dialogs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_windows.cpp
  LIBS pareto_dialogs pareto_graph)
