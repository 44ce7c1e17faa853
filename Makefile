# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The two set-up commands: `make run` and `make test`. Each installs what is
# missing first, then configures and builds through the CMake presets.
SHELL := /bin/bash
JOBS ?= $(shell nproc)

.PHONY: all run test bench package package-check test-debian clean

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

# The Debian packages, built by dpkg-buildpackage from a copy of the tree in
# build/package, where they are written too.
package:
	@bash scripts/install-deps.sh package
	JOBS=$(JOBS) bash packaging/build-deb.sh build/package

# Lintian, the package's files, two builds from two clones compared byte for
# byte, the autopkgtest in a fresh root, and an install there. Needs root.
package-check:
	@bash scripts/install-deps.sh package-check
	JOBS=$(JOBS) bash tests/desktop/package_check.sh build/package-check

# make test and make package, and lintian, in a fresh minimal root of each
# Debian release in use, from a clean clone of the committed tree; one line
# for each release. Needs root and the Debian mirror. RELEASES picks some.
RELEASES ?= bookworm trixie sid
test-debian:
	@bash scripts/install-deps.sh test-debian
	bash scripts/test-debian.sh $(RELEASES)

clean:
	rm -rf build
