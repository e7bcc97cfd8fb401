# The settings target builds the inspector's and the palette's windows from
# their stored layouts.
target_link_libraries(fuzz_settings PRIVATE brevan_resources)
