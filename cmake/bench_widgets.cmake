# The widgets benchmark reads the largest real form file of the corpus.
target_compile_definitions(bench_widgets PRIVATE BREVAN_CORPUS_DIR="${CMAKE_SOURCE_DIR}/../shared/corpus")
