# The golden scene draws a real window, so the drawing tests use the window
# system's test driver too.
if(BREVAN_TESTS AND TARGET test_gdi)
  target_link_libraries(test_gdi PRIVATE brevan_testdriver)
endif()
