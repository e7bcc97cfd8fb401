# The drawing benchmark needs only the drawing layer, with pixman measured
# next to our own fills and copies; pixman has no other user.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
set_property(TARGET bench_gdi PROPERTY LINK_LIBRARIES brevan_gdi PkgConfig::PIXMAN benchmark::benchmark)
