# Entry points for players, developers and CI. Every target first installs what is missing, for
# its own purpose only (scripts/install-deps): playing needs no test tools.
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: deps deps-test deps-bench deps-fuzz deps-format play build install package screens test \
	test-asan test-tsan reliability-asan reliability-tsan bench bench-window fuzz proof \
	proof-fuzz proof-store proof-ads proof-soak format clean

deps:
	@scripts/install-deps build
deps-test:
	@scripts/install-deps test
deps-bench:
	@scripts/install-deps bench
deps-fuzz:
	@scripts/install-deps fuzz
deps-format:
	@scripts/install-deps format

# The release build without its tests, so that it needs neither GoogleTest nor Benchmark; the
# targets that build tests or benchmarks in build/release switch them back on.
build: deps
	@cmake --preset release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot

# Into PREFIX (bin/, share/...), stripped; DESTDIR=... stages it elsewhere, as packagers do.
install: build
	cmake --install build/release --prefix $(PREFIX) --strip

# The Debian package of the release build, in build/release/package/.
package: build
	@cmake --build build/release -j $(JOBS) --target package
	@ls build/release/package/*.deb

play: build
	build/release/spinshot $(ARGS)

# The README's pictures and clip in docs/screens/, from the release game under Xvfb on fixed
# seeds and fresh data folders (scripts/make-screens); ffmpeg is installed for it.
screens: build
	@scripts/install-deps screens
	@scripts/make-screens build/release/spinshot docs/screens

# Tests run on the debug build, where asserts are on.
test: deps-test
	@cmake --preset debug >/dev/null
	@cmake --build build/debug -j $(JOBS)
	@cd build/debug && ctest --output-on-failure -j $(JOBS)

test-asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS)

# The ads service's threads under ThreadSanitizer: its tests and the game's ads manager's, among
# them soaks of thousands of shows with notifications from the network's worker thread. A race
# report fails the run.
test-tsan: deps-test
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target engine_tests game_tests
	@cd build/tsan && TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" \
		ctest --output-on-failure -j $(JOBS) \
		-R '(MobileAds|SimulatedAdNetwork|AdSettings|AdsManager|AdmobBackground)'

# The bare SDL2 + GL probe the window bench is held against, in the shared folder beside the
# repository; the bench builds it into build/probe and runs it beside the game's cases.
PROBE_DIR ?= $(firstword $(wildcard ../shared/peers/baseline ../../shared/peers/baseline))
PROBE := build/probe/baseline
WINDOW_ROUNDS ?= 3
ifneq ($(PROBE_DIR),)
PROBE_BUILD = sh $(PROBE_DIR)/build.sh $(PROBE)
PROBE_ARGS = --probe $(PROBE) --rounds $(WINDOW_ROUNDS)
else
PROBE_BUILD = echo "bench: no probe in ../shared/peers/baseline: the ratios to it are left out"
PROBE_ARGS =
endif

# Every benchmark, headless and windowed (under Xvfb), one after the other on this machine; the
# tables go to bench/results.md with the date, the core count and the commit.
# The quick reliability harnesses under AddressSanitizer + UBSan, building only what they run:
# kill -9, bad and busy stores, two instances, the 200-level soak, bad flags, settings, stored
# values and data-folder files.
reliability-asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS) --target spinshot store_reliability_tests soak_tests app_tests
	@cd build/asan && ctest --output-on-failure -j $(JOBS) \
		-R '(StoreKill|StoreTwoInstances|StoreCorruption|StoreBusyLock|LongSoak|BadFlag|BadContent|BadInput|HostileStoredValue|BadDataFolderFile)'

# The ad-fault harness under ThreadSanitizer: the game's ads stack against a misbehaving network.
reliability-tsan: deps-test
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target ad_fault_tests
	@cd build/tsan && TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" \
		ctest --output-on-failure -j $(JOBS) -R 'AdFault'

bench: deps-bench
	@cmake --preset release -DBUILD_TESTING=ON >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot_bench spinshot_window_bench
	@mkdir -p build/bench
	build/release/bench/spinshot_bench --markdown build/bench/headless.md
	scripts/callgrind-frames build/release/spinshot build/bench/callgrind.md
	@$(PROBE_BUILD)
	xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/spinshot_window_bench \
		$(PROBE_ARGS) --markdown build/bench/window.md
	@{ echo "# Benchmark results"; echo; \
	   echo "Written by \`make bench\` on $$(date -u +%Y-%m-%d) at commit $$(git rev-parse --short HEAD 2>/dev/null || echo unknown)," \
	        "$$(nproc) of the machine's $$(nproc --all) cores ($$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1))."; \
	   echo "Figures are ratios of one run on a shared machine; compare rows, not runs."; echo; \
	   cat build/bench/headless.md; echo; cat build/bench/callgrind.md; echo; \
	   cat build/bench/window.md; } > bench/results.md
	@echo "bench: wrote bench/results.md"

# The windowed game's frame costs and start-up, in a real window under Xvfb.
bench-window: deps-bench
	@cmake --preset release -DBUILD_TESTING=ON >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot_window_bench
	@$(PROBE_BUILD)
	xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/spinshot_window_bench $(PROBE_ARGS)

# libFuzzer on each content loader and on the store for FUZZ_SECONDS each (clang, ASan + UBSan),
# one process at a time. The saved seeds in tests/fuzz/corpus/ are only read; new inputs go to
# build/fuzz/corpus/<target>. A crash, timeout (10 s) or out-of-memory stops the run, prints the
# end of build/fuzz/logs/<target>.log and leaves the input in build/fuzz/artifacts/; replay it
# with build/fuzz/tests/fuzz/fuzz_<target> <input> to see the game's own output.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := game_settings text_table ad_settings preference_store

fuzz: deps-fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@mkdir -p build/fuzz/artifacts build/fuzz/logs
	@tmp=/dev/shm; [ -d $$tmp ] && [ -w $$tmp ] || tmp=/tmp; \
	for target in $(FUZZ_TARGETS); do \
		mkdir -p build/fuzz/corpus/$$target; \
		log=build/fuzz/logs/$$target.log; \
		if ! TMPDIR=$$tmp build/fuzz/tests/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) \
			-timeout=10 -rss_limit_mb=2048 -workers=1 -close_fd_mask=2 -print_final_stats=1 \
			-artifact_prefix=build/fuzz/artifacts/$$target- \
			build/fuzz/corpus/$$target tests/fuzz/corpus/$$target >$$log 2>&1; then \
			tail -n 40 $$log; echo "fuzz: $$target FAILED, see $$log"; exit 1; \
		fi; \
		runs=$$(sed -n 's/^stat::number_of_executed_units: *//p' $$log); \
		rss=$$(sed -n 's/^stat::peak_rss_mb: *//p' $$log); \
		echo "fuzz: $$target: $$runs runs in $(FUZZ_SECONDS) s, 0 crashes, 0 timeouts," \
			"0 out-of-memory, peak RSS $$rss MB, $$(ls build/fuzz/corpus/$$target | wc -l) inputs found so far"; \
	done

# The long fuzz runs of make proof: 10 minutes a target.
proof-fuzz:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=600

# Every harness at its full size, and each fuzz target for 10 minutes (about an hour and a half).
proof: proof-store proof-ads proof-soak proof-fuzz

# The ad-fault harness with ten times the shows, under ThreadSanitizer.
proof-ads: deps-test
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target ad_fault_tests
	@TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" SPINSHOT_PROOF=full build/tsan/tests/ad_fault_tests

# The 1000-level soak on the release build, with its resident memory watched.
proof-soak: deps-test
	@cmake --preset release -DBUILD_TESTING=ON >/dev/null
	@cmake --build build/release -j $(JOBS) --target spinshot soak_tests
	@SPINSHOT_PROOF=full build/release/tests/soak_tests

# The store's reliability harnesses at their full sizes: 1000 kills -9 of the playing game, the
# bad stores and two games on one folder (make test runs them with 100 kills).
proof-store: deps-test
	@cmake --preset debug >/dev/null
	@cmake --build build/debug -j $(JOBS) --target store_reliability_tests
	@SPINSHOT_PROOF=full build/debug/tests/store_reliability_tests

format: deps-format
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
