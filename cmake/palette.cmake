# The palette's tests drive real windows headless with the support controls'
# fixture, and read the palette's stored layout and bitmaps from the resources.
if(TARGET test_palette)
  target_include_directories(test_palette PRIVATE ${CMAKE_SOURCE_DIR}/tests/controls)
  target_link_libraries(test_palette PRIVATE brevan_testdriver brevan_resources)
endif()
