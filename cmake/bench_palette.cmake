# The palette benchmark builds its pages from the shipped settings file.
target_compile_definitions(bench_palette PRIVATE BREVAN_SETTINGS_FILE="${CMAKE_SOURCE_DIR}/resources/Property.map")
