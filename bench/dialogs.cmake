pareto_bench(bench_dialogs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_windows.cpp
    ${PROJECT_SOURCE_DIR}/src/document/chart_document.cpp
  LIBS pareto_dialogs pareto_graph)
