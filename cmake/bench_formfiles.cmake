# The component benchmarks read and write the test suite's component classes.
target_sources(bench_formfiles PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/classes/testclasses.cpp)
target_include_directories(bench_formfiles PRIVATE ${CMAKE_SOURCE_DIR}/tests)
