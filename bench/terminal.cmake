if(TARGET pareto_display)
  pareto_bench(bench_terminal SOURCES ${CMAKE_CURRENT_LIST_DIR}/terminal_pictures.cpp LIBS pareto_display pareto_app)
endif()
