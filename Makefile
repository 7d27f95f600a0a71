# The two commands that matter: `make play` and `make test`. Both install what is missing first.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifeq ($(CI),true)
# Warnings fail the build. Line tables only (-g1): stack traces keep their files and lines, and the
# three builds of a run compile about a third faster than with full debug information.
CI_DEBUG_INFO = -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
CMAKE_ARGS += -DWS_WERROR=ON $(CI_DEBUG_INFO)
endif
# Read by the shell when a recipe runs, so after `deps` has installed Ninja on a fresh machine: the
# first configure then uses the same generator as every later one (and as CI).
GEN = $$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
ARGS ?=

.PHONY: deps configure build play test bench asan fuzz clean web web-build web-test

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

# The browser build: the C libraries from Debian's sources (built once into a cache outside the clone),
# the content from the desktop build's tools, the game linked with Emscripten into $(WEB_BUILD)/web.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8600
WEB_ASSET_TARGETS = asset_theme_list asset_sounds asset_settings level_list cash_table asset_fonts asset_art dictionary_db
web-build: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(WEB_ASSET_TARGETS)
	@set -e; prefix=$$(bash scripts/build-web-deps | tail -n 1); \
	  launcher=$$(command -v ccache >/dev/null 2>&1 && echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"); \
	  if [ ! -f $(WEB_BUILD)/CMakeCache.txt ]; then emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    $$launcher -DWS_WEB_DEPS=$$prefix -DWS_WEB_ASSETS=$(abspath $(BUILD))/assets; fi; \
	  cmake --build $(WEB_BUILD) -j $(JOBS)
	@bash scripts/web-sizes $(WEB_BUILD)/web

# Builds, then serves the page on this machine until Ctrl+C.
web: web-build
	@echo "Wordseek for the browser: open http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/web

# Plays level 1 in headless Chromium and reloads it (tests/web); its screenshots stay in $(WEB_BUILD).
web-test: web-build
	@bash tests/web/run $(WEB_BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD)
