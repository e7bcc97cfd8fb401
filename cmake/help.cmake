# The help pages: resources/help/ is copied beside the executable as help/, the
# folder the program names as its help file. Each page is copied only when it
# changed, so a rebuild leaves the others alone.
file(GLOB BREVAN_HELP_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*)
set(BREVAN_HELP_DIR ${CMAKE_BINARY_DIR}/help)
set(copied_pages)
foreach(page ${BREVAN_HELP_PAGES})
  get_filename_component(name ${page} NAME)
  add_custom_command(
    OUTPUT ${BREVAN_HELP_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BREVAN_HELP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${BREVAN_HELP_DIR}/${name}
    DEPENDS ${page}
    VERBATIM)
  list(APPEND copied_pages ${BREVAN_HELP_DIR}/${name})
endforeach()
add_custom_target(brevan_help DEPENDS ${copied_pages})
add_dependencies(brevan brevan_help)

# The shell's tests open the pages the program opens, from the build folder.
if(TARGET test_shell)
  add_dependencies(test_shell brevan_help)
endif()
