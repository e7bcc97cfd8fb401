# Thin wrapper over scripts/: make run ARGS="...", make test, make bench.
.PHONY: run test bench build clean
run:
	scripts/run $(ARGS)
test:
	scripts/test
bench:
	scripts/bench
build:
	scripts/build
clean:
	rm -rf build build-asan build-fuzz
