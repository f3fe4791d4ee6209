# Thin entry points; the build itself is CMake's.
#   make test   install what is missing, check the format, build, run the suite, again under ASan+UBSan, then fuzz briefly
#   make demo   install what is missing, build cadhost and the plug-in only, run the main job on
#               the bundled sample drawing

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
CTEST = ctest --output-on-failure -j$(JOBS) --timeout 600
# What the demo runs: the host, the plug-in module and the libraries they link; the tests,
# benchmarks and fuzzers wait for make test.
DEMO_TARGETS = cadhost korvane
# CMake's makefiles call make again and again; their "Entering directory" lines say nothing.
MAKEFLAGS += --no-print-directory

.PHONY: setup configure build build-demo format format-check test test-release test-asan test-fuzz demo clean

setup:
	tools/setup

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j$(JOBS)

build-demo: configure
	cmake --build $(BUILD) -j$(JOBS) --target $(DEMO_TARGETS)

test-release: build
	$(CTEST) --test-dir $(BUILD)

test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DKORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST) --test-dir $(ASAN_BUILD) -LE bench

test-fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DKORVANE_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	$(CTEST) --test-dir $(FUZZ_BUILD) -L fuzz

format:
	tools/format

format-check: setup
	tools/format --check

test: format-check test-release test-asan test-fuzz

demo: build-demo
	tools/demo $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) out
