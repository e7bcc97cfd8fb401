# Canvases over windows (drawing over child windows) use the window
# system's test driver.
if(BREVAN_TESTS AND TARGET test_graphics)
  target_link_libraries(test_graphics PRIVATE brevan_testdriver)
endif()
