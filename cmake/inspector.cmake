# The inspector's tests edit live components of a designed form headless,
# with the design-time library's test designer and fixture.
if(TARGET test_inspector)
  target_sources(test_inspector PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/design/designtesting.cpp)
  target_include_directories(test_inspector PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/design)
  target_link_libraries(test_inspector PRIVATE brevan_testdriver brevan_resources)
endif()
