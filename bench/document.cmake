pareto_bench(bench_document SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_files.cpp LIBS pareto_app)
