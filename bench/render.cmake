pareto_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_plots.cpp LIBS pareto_app)
add_dependencies(bench_render pareto)
