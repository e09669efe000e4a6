pareto_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_plots.cpp LIBS pareto_app)
target_compile_definitions(bench_render PRIVATE FLOOR_RENDER="$<TARGET_FILE:floor_render>")
add_dependencies(bench_render pareto floor_render)
