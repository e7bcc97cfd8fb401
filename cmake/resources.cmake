# Resources: rescomp (our host tool) turns resources/resources.list and the
# files it names into one generated C++ file, compiled into the object library
# brevan_resources. An object library is never dropped by the linker, so its
# static initializer registers the resources in every program that links it.
add_library(brevan_rescomp_core STATIC
  ${CMAKE_SOURCE_DIR}/tools/rescomp/manifest.cpp
  ${CMAKE_SOURCE_DIR}/tools/rescomp/pixmap.cpp)
target_include_directories(brevan_rescomp_core PUBLIC ${CMAKE_SOURCE_DIR}/tools/rescomp)
target_link_libraries(brevan_rescomp_core PUBLIC brevan_rtl)

add_executable(rescomp ${CMAKE_SOURCE_DIR}/tools/rescomp/main.cpp)
set_target_properties(rescomp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(rescomp PRIVATE brevan_rescomp_core)

# Form resources (kind "form" in the manifest) are compiled by the project's
# own form converter.
target_link_libraries(rescomp PRIVATE brevan_classes)

set(BREVAN_RESOURCE_MANIFEST ${CMAKE_SOURCE_DIR}/resources/resources.list)
set(BREVAN_RESOURCE_SOURCE ${CMAKE_BINARY_DIR}/generated/resources.cpp)
add_custom_command(
  OUTPUT ${BREVAN_RESOURCE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND rescomp ${BREVAN_RESOURCE_MANIFEST} ${BREVAN_RESOURCE_SOURCE} ${BREVAN_RESOURCE_SOURCE}.d
  DEPENDS rescomp ${BREVAN_RESOURCE_MANIFEST}
  DEPFILE ${BREVAN_RESOURCE_SOURCE}.d
  COMMENT "Compiling resources"
  VERBATIM)
add_library(brevan_resources OBJECT ${BREVAN_RESOURCE_SOURCE})
target_link_libraries(brevan_resources PUBLIC brevan_rtl)

# The settings file is read from the executable's folder, so the build puts a
# copy there, made again whenever the shipped file changes.
set(BREVAN_SETTINGS_FILE ${CMAKE_BINARY_DIR}/Property.map)
add_custom_command(
  OUTPUT ${BREVAN_SETTINGS_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/Property.map ${BREVAN_SETTINGS_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/Property.map
  COMMENT "Copying the settings file"
  VERBATIM)
add_custom_target(brevan_settings ALL DEPENDS ${BREVAN_SETTINGS_FILE})
if(TARGET test_rtl)
  add_dependencies(test_rtl brevan_settings)
endif()

# The runtime library's, the graphics', the controls' (the bitmap buttons'
# glyphs), the utilities', the form files', the design-time library's and the
# dialog boxes' tests look at the real resources.
foreach(test test_rtl test_graphics test_widgets test_controls test_shell test_design test_dialogs test_designer)
  if(TARGET ${test})
    target_link_libraries(${test} PRIVATE brevan_resources)
  endif()
endforeach()

if(BREVAN_TESTS)
  file(GLOB rescomp_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/rescomp/*.cpp)
  if(rescomp_tests)
    add_executable(test_rescomp ${rescomp_tests})
    set_target_properties(test_rescomp PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(test_rescomp PRIVATE brevan_rescomp_core GTest::gtest_main)
    gtest_discover_tests(test_rescomp DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests PROPERTIES LABELS rescomp)
  endif()
endif()
