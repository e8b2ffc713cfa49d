# Entry points for players, developers and CI. Every target first installs what is missing.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play build test test-asan test-tsan bench bench-window format clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot

play: build
	build/release/spinshot $(ARGS)

# Tests run on the debug build, where asserts are on.
test: deps
	@cmake --preset debug >/dev/null
	@cmake --build build/debug -j $(JOBS)
	@cd build/debug && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS)

# The ads service's threads under ThreadSanitizer: its tests, among them a soak of thousands of
# shows with notifications from the network's worker thread. A race report fails the run.
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target engine_tests
	@cd build/tsan && TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" \
		ctest --output-on-failure -j $(JOBS) -R '(MobileAds|SimulatedAdNetwork|AdSettings)'

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot_bench
	build/release/bench/spinshot_bench

# The windowed game's frame costs and start-up, in a real window under Xvfb.
bench-window: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot_window_bench
	xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/spinshot_window_bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
