# The two set-up commands: `make run` and `make test`. Each installs what is
# missing first, then configures and builds through the CMake presets.
SHELL := /bin/bash
JOBS ?= $(shell nproc)

.PHONY: all run test bench package clean

all:
	@bash scripts/install-deps.sh run
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: all
	./build/release/app/cromivo

test:
	@bash scripts/install-deps.sh test
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench:
	@bash scripts/install-deps.sh bench
	cmake --preset release -DCROMIVO_BENCH=ON
	cmake --build --preset release -j $(JOBS) --target benchmarks
	bash bench/run.sh build/release

package:
	@bash scripts/install-deps.sh package
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

clean:
	rm -rf build
