# The start-up benchmark runs the program itself.
target_compile_definitions(bench_startup PRIVATE BREVAN_EXECUTABLE="$<TARGET_FILE:brevan>")
add_dependencies(bench_startup brevan)
