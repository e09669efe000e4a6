pareto_bench(bench_picture SOURCES ${CMAKE_CURRENT_LIST_DIR}/picture_bench.cpp LIBS pareto_app)
add_dependencies(bench_picture pareto)
