# The floor: programs that do only the unavoidable part of pareto's work, built beside it
# and linked as it is, and the benchmark that runs pareto against them in one run.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
add_executable(floor_render ${CMAKE_CURRENT_LIST_DIR}/floor_render.cpp)
target_link_libraries(floor_render PRIVATE PNG::PNG)
pareto_static_cxx_runtime(floor_render)
add_executable(floor_empty ${CMAKE_CURRENT_LIST_DIR}/floor_empty.cpp)
# Every library kept though none is called: their loading is part of what is measured.
target_link_options(floor_empty PRIVATE -Wl,--no-as-needed)
target_link_libraries(floor_empty PRIVATE PNG::PNG ZLIB::ZLIB m)
pareto_static_cxx_runtime(floor_empty)
if(TARGET pareto_app AND TARGET pareto)
  pareto_bench(bench_floor SOURCES ${CMAKE_CURRENT_LIST_DIR}/floor_bench.cpp LIBS pareto_app)
  target_compile_definitions(bench_floor PRIVATE
    FLOOR_RENDER="$<TARGET_FILE:floor_render>" FLOOR_EMPTY="$<TARGET_FILE:floor_empty>")
  add_dependencies(bench_floor pareto floor_render floor_empty printer_files)
endif()
