# Stand-in companion libraries for the threading tests: each variant is a
# FIBCORE.dll in a directory of its own under tests/companion/, which the
# tests point the library's lookup at. They call back into the test program.
if(TARGET test_threads)
  set(companion_source ${CMAKE_SOURCE_DIR}/tests/threads/companion/fibcore.cc)
  set(companion_variants
    "good\;COMPANION_VERSION=785"
    "old\;COMPANION_VERSION=784"
    "partial\;COMPANION_VERSION=785\;COMPANION_LACKS_COUNT_BY_HANDLE"
    "refusing\;COMPANION_VERSION=785\;COMPANION_REFUSES_DEREGISTRATION")
  foreach(variant IN LISTS companion_variants)
    list(POP_FRONT variant name)
    add_library(fibcore_${name} MODULE ${companion_source})
    target_compile_definitions(fibcore_${name} PRIVATE ${variant})
    set_target_properties(fibcore_${name} PROPERTIES
      OUTPUT_NAME FIBCORE PREFIX "" SUFFIX ".dll"
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/companion/${name})
    add_dependencies(test_threads fibcore_${name})
  endforeach()
endif()
