# The threads benchmark measures the threading library alone, next to
# Boost.Context (a benchmark-only dependency); it needs nothing else of the system.
find_package(Boost 1.74 REQUIRED COMPONENTS context)
set_property(TARGET bench_threads PROPERTY LINK_LIBRARIES brevan_threads benchmark::benchmark Boost::context)
