# The two set-up commands: `make run` and `make test`. Each installs what is
# missing first, then configures and builds through the CMake presets.
SHELL := /bin/bash
JOBS ?= $(shell nproc)

.PHONY: all deps run test bench package clean

all: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

deps:
	@bash scripts/install-deps.sh

run: all
	./build/release/app/cromivo

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: all
	cmake --build --preset release -j $(JOBS) --target benchmarks
	bash bench/run.sh build/release

package: all
	cd build/release && cpack -G DEB

clean:
	rm -rf build
