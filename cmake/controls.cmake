# The call bridge's tests: windows through the test driver, and small shared
# libraries they load by path.
if(TARGET test_controls)
  target_link_libraries(test_controls PRIVATE brevan_testdriver)
  foreach(lib ansi_probe call_probe)
    add_library(bridge32_${lib} SHARED ${CMAKE_SOURCE_DIR}/tests/controls/bridge32_libs/${lib}.c)
    set_target_properties(bridge32_${lib} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bridge32_libs)
    string(TOUPPER ${lib} upper)
    target_compile_definitions(test_controls PRIVATE BRIDGE32_${upper}_LIB="$<TARGET_FILE:bridge32_${lib}>")
    add_dependencies(test_controls bridge32_${lib})
  endforeach()
endif()
