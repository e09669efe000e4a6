# Speed of the hardcopy back ends on a full 640x480 chart.
pareto_bench(bench_hardcopy SOURCES ${CMAKE_CURRENT_LIST_DIR}/hardcopy_output.cpp LIBS pareto_app)
