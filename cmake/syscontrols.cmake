# Every program linking the control classes keeps the object that installs
# them into the window system's start.
target_link_options(brevan_syscontrols INTERFACE "LINKER:--undefined=brevan_syscontrols_anchor")
if(TARGET test_syscontrols)
  target_link_libraries(test_syscontrols PRIVATE brevan_testdriver)
endif()
