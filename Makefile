# The two commands that matter: `make play` and `make test`. Both install what is missing first.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifeq ($(CI),true)
CMAKE_ARGS += -DWS_WERROR=ON
endif
# Read by the shell when a recipe runs, so after `deps` has installed Ninja on a fresh machine: the
# first configure then uses the same generator as every later one (and as CI).
GEN = $$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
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

# Every libFuzzer target (clang only), sharing FUZZ_BUDGET seconds in all, so adding targets never
# lengthens the run; each gets at least FUZZ_MIN_SECONDS.
FUZZ_BUDGET ?= 360
FUZZ_MIN_SECONDS ?= 10
fuzz: deps
	@if [ ! -f build-fuzz/CMakeCache.txt ]; then CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GEN) $(CMAKE_ARGS) -DWS_FUZZ=ON -DWS_TESTS=OFF -DWS_BENCH=OFF; fi
	cmake --build build-fuzz -j $(JOBS) --target ws_fuzzers
	@set -e; targets=$$(ls build-fuzz/bin/fuzz_* 2>/dev/null); count=$$(echo "$$targets" | wc -w); \
	  if [ "$$count" -eq 0 ]; then echo "no fuzz targets built"; exit 1; fi; \
	  each=$$(( $(FUZZ_BUDGET) / count )); if [ $$each -lt $(FUZZ_MIN_SECONDS) ]; then each=$(FUZZ_MIN_SECONDS); fi; \
	  echo "== $$count fuzz targets, $$each s each"; \
	  for f in $$targets; do n=$$(basename $$f); echo "== $$n"; mkdir -p build-fuzz/corpus/$$n; \
	  seeds=""; if [ -d tests/fuzz/corpus/$$n ]; then seeds=tests/fuzz/corpus/$$n; fi; \
	  if ! $$f -max_total_time=$$each -print_final_stats=1 build-fuzz/corpus/$$n $$seeds > build-fuzz/$$n.log 2>&1; then \
	    tail -n 60 build-fuzz/$$n.log; echo "fuzz target $$n failed"; exit 1; fi; tail -n 4 build-fuzz/$$n.log; done

clean:
	rm -rf $(BUILD) build-asan build-fuzz
