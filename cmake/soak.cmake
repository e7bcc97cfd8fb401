# The soak drives the whole Design Centre headless: its own program in its
# own folder, with the settings file beside it as the program has it; its
# ctest label is "soak".
if(BREVAN_TESTS)
  file(GLOB soak_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/soak/*.cpp)
  if(soak_tests)
    add_executable(test_soak ${soak_tests})
    set_target_properties(test_soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/soak ENABLE_EXPORTS ON)
    target_include_directories(test_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_soak PRIVATE brevan_shell brevan_testdriver GTest::gtest_main)
    if(TARGET brevan_resources)
      target_link_libraries(test_soak PRIVATE brevan_resources)
    endif()
    add_custom_command(TARGET test_soak POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/Property.map
              ${CMAKE_BINARY_DIR}/tests/soak/Property.map)
    gtest_discover_tests(test_soak DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/soak PROPERTIES LABELS soak)
  endif()
endif()
