# The shell's tests run the Design Centre headless through the test driver.
if(TARGET test_shell)
  target_link_libraries(test_shell PRIVATE brevan_testdriver)
endif()
# And the real program through its scripts.
if(TARGET test_shell)
  add_dependencies(test_shell brevan)
endif()
