# The inspector's tests edit live components of a designed form headless,
# with the design-time library's test designer and fixture, and with the
# real form editor through the designer's fixture.
if(TARGET test_inspector)
  target_sources(test_inspector PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/design/designtesting.cpp
                                        ${CMAKE_SOURCE_DIR}/tests/designer/designertesting.cpp)
  target_include_directories(test_inspector PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/design
                                                    ${CMAKE_SOURCE_DIR}/tests/designer)
  target_link_libraries(test_inspector PRIVATE brevan_testdriver brevan_resources)
endif()
