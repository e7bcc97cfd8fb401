# The design-time library's tests drive real windows headless.
if(TARGET test_design)
  target_link_libraries(test_design PRIVATE brevan_testdriver)
endif()
