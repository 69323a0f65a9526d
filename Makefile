# Skirmora: `make run` builds and starts the program on the sample
# campaign in build/play/ (or in DIR), `make check` builds and runs every
# test (also under AddressSanitizer and UBSan), `make deb` builds the
# Debian package. Needs GNU make ($(shell ...) below); the recipes are
# POSIX sh.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
DIR ?= build/play
PREFIX ?= /usr/local
# The optimised build that make run and make install use (assertions kept);
# build/ stays the debug build of the tests.
RELEASE_DIR ?= build-release
# The package's build, configured for /usr, and the second compiler's.
DEB_DIR ?= build-deb
CLANG_DIR ?= build-clang

.PHONY: all deps build release run check layers format format-check scripts-check test asan clang \
	deb package-test bench fuzz soak install clean

all: build

deps:
	@scripts/ensure-deps

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build -j $(JOBS)

# Configured for PREFIX, where skirmora-data seed looks for the sample
# campaign that make install puts there.
release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DSKIRMORA_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX:PATH=$(PREFIX) >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

# scripts/play makes and seeds DIR the first time and never touches it
# again; the program runs there on the optimised binaries.
run: release
	@scripts/play $(RELEASE_DIR) "$(DIR)" $(ARGS)

test: build
	ctest --test-dir build -j $(JOBS) --output-on-failure

asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSKIRMORA_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# The program and its unit tests built by clang++ too, warnings as errors
# as in every build; the screen tests run on the gcc builds only.
clang: deps
	@cmake -S . -B $(CLANG_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_COMPILER=clang >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS) --target skirmora skirmora-data unit_tests
	$(CLANG_DIR)/tests/unit_tests

# The Debian package of the optimised build: DEB_DIR/skirmora_VERSION_ARCH.deb.
deb: deps
	@cmake -S . -B $(DEB_DIR) -DCMAKE_BUILD_TYPE=Release -DSKIRMORA_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX:PATH=/usr >/dev/null
	@cmake --build $(DEB_DIR) -j $(JOBS)
	@rm -f $(DEB_DIR)/skirmora_*.deb
	@cd $(DEB_DIR) && cpack -G DEB

# The package built, checked by lintian, unpacked and run (scripts/package-test);
# skipped where there is no dpkg-deb.
package-test: build
	@if command -v dpkg-deb >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory deb && scripts/package-test $(DEB_DIR) build; \
	else echo "package-test: no dpkg-deb here, skipped"; fi

# Every shell script of the tree under dash and checkbashisms, without
# GNU-only options (scripts/check-scripts).
scripts-check: deps
	@scripts/check-scripts

# The include rules of the layers (scripts/check-layers says which).
layers:
	@scripts/check-layers

# The house style of .clang-format: `make format` applies it.
format:
	@scripts/format

format-check: deps
	@scripts/format --check

check: layers format-check scripts-check test asan clang package-test

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSKIRMORA_BENCH=ON -DSKIRMORA_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bench/run build-bench

# Every reader of outside bytes under libFuzzer, ASan and UBSan for
# FUZZ_SECONDS (60) each; fails on any report (scripts/fuzz).
fuzz:
	@JOBS=$(JOBS) scripts/fuzz

# The long random-key soak of the monkey test under ASan and UBSan:
# many seeds, every screen, tables and the log (scripts/soak).
soak:
	@JOBS=$(JOBS) scripts/soak

install: release
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

clean:
	rm -rf build build-asan build-bench build-fuzz $(RELEASE_DIR) $(DEB_DIR) $(CLANG_DIR)
