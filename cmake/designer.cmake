# The designer's tests drive designed forms headless.
if(TARGET test_designer)
  target_link_libraries(test_designer PRIVATE brevan_testdriver)
endif()
