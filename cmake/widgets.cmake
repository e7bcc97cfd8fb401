# The control framework's tests drive real windows headless.
if(TARGET test_widgets)
  target_link_libraries(test_widgets PRIVATE brevan_testdriver)
endif()
