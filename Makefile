# The two commands that matter: `make play` and `make test`. Both install what is missing first.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifeq ($(CI),true)
CMAKE_ARGS += -DWS_WERROR=ON
endif
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
ARGS ?=

.PHONY: deps configure build play test bench asan fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(GEN) $(CMAKE_ARGS); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/bin/wordseek $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target ws_benchmarks
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(BENCH_ARGS) || exit 1; done

# The test suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@if [ ! -f build-asan/CMakeCache.txt ]; then cmake -S . -B build-asan $(GEN) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Debug -DWS_SANITIZE=ON -DWS_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1; fi
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 900

# Every libFuzzer target for FUZZ_SECONDS each (clang only).
FUZZ_SECONDS ?= 60
fuzz: deps
	@if [ ! -f build-fuzz/CMakeCache.txt ]; then CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GEN) $(CMAKE_ARGS) -DWS_FUZZ=ON -DWS_TESTS=OFF -DWS_BENCH=OFF; fi
	cmake --build build-fuzz -j $(JOBS) --target ws_fuzzers
	@set -e; for f in build-fuzz/bin/fuzz_*; do n=$$(basename $$f); echo "== $$n"; mkdir -p build-fuzz/corpus/$$n; \
	  seeds=""; if [ -d tests/fuzz/corpus/$$n ]; then seeds=tests/fuzz/corpus/$$n; fi; \
	  if ! $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$n $$seeds > build-fuzz/$$n.log 2>&1; then \
	    tail -n 60 build-fuzz/$$n.log; echo "fuzz target $$n failed"; exit 1; fi; tail -n 4 build-fuzz/$$n.log; done

clean:
	rm -rf $(BUILD) build-asan build-fuzz
