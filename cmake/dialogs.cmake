# The dialog boxes' tests drive real windows headless.
if(TARGET test_dialogs)
  target_link_libraries(test_dialogs PRIVATE brevan_testdriver)
endif()
