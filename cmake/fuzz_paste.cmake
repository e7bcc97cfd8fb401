# The paste target's form editor uses the program's resources (token and
# handle bitmaps).
target_link_libraries(fuzz_paste PRIVATE brevan_resources)
