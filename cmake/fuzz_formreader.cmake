# The form reader's target reads into the test suite's component classes.
target_sources(fuzz_formreader PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/classes/testclasses.cpp)
target_include_directories(fuzz_formreader PRIVATE ${CMAKE_SOURCE_DIR}/tests)
