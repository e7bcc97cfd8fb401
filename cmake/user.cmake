# The call bridge finds these by name in the running executable, so every
# program linking the window system keeps and exports them.
set(brevan_user_exports SetScrollInfo GetScrollInfo GetCapture GetLastError)
foreach(sym ${brevan_user_exports})
  target_link_options(brevan_user INTERFACE "LINKER:--undefined=${sym}" "LINKER:--export-dynamic-symbol=${sym}")
endforeach()

# The test driver every module's tests may link.
if(BREVAN_TESTS)
  add_library(brevan_testdriver STATIC ${CMAKE_SOURCE_DIR}/tests/support/driver.cpp)
  target_include_directories(brevan_testdriver PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(brevan_testdriver PUBLIC brevan_user)
  if(TARGET test_user)
    target_link_libraries(test_user PRIVATE brevan_testdriver)
  endif()
endif()
