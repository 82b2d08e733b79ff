# The two everyday commands: `make run` starts the suite, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
HOME_DIR ?= $(CURDIR)/payroll
DEMO_DIR ?= $(CURDIR)/demo
TEST_BUILD := build/test
RUN_BUILD := build/release
FUZZ_BUILD := build/fuzz
BENCH_BUILD := build/bench
FUZZ_TIME ?= 300
# Where `make install` puts the binary (PREFIX/bin) and the manual page (PREFIX/share/man/man1), under
# DESTDIR when it is given (a staging folder for a package).
PREFIX ?= /usr/local
DESTDIR ?=
# The build whose binary `make install` installs: the release build, made first, unless another one is
# named (the tests install their own).
INSTALL_BUILD ?=

.PHONY: run demo test deps build-test build-release build-fuzz fuzz fuzz-smoke bench install clean

deps:
	@scripts/install-deps

build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWH_SANITIZE=ON -DWH_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-test
	cd $(TEST_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

# libFuzzer targets of fuzz/ (clang, ASan+UBSan): `make fuzz` runs each FUZZ_TIME seconds.
build-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DWH_FUZZ=ON -DWH_TESTS=OFF \
	  -DWH_WERROR=ON
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)

fuzz-smoke: build-fuzz
	scripts/run-fuzz smoke

fuzz: build-fuzz
	FUZZ_TIME=$(FUZZ_TIME) scripts/run-fuzz long

# The benchmarks of bench/, optimised, each also given as a ratio of a baseline of the same run.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DWH_TESTS=OFF -DWH_BENCH=ON
	cmake --build $(BENCH_BUILD) --target wageharbour_bench -j $(JOBS)
	$(BENCH_BUILD)/bench/wageharbour_bench

# A user's build: a warning of a newer compiler does not stop it (the test build treats warnings as errors).
build-release: deps
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=Release -DWH_TESTS=OFF -DWH_WERROR=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS)

# The program directory holds drive C's folder, where a new installation keeps its payroll.
run: build-release
	@mkdir -p $(HOME_DIR)/C
	$(RUN_BUILD)/wageharbour --home $(HOME_DIR)

# A sample payroll to explore, built in $(DEMO_DIR) the first time.
demo: build-release
	$(RUN_BUILD)/wageharbour --demo $(DEMO_DIR)

install: $(if $(INSTALL_BUILD),,build-release)
	DESTDIR="$(DESTDIR)" cmake --install $(or $(INSTALL_BUILD),$(RUN_BUILD)) --prefix "$(PREFIX)"

clean:
	rm -rf build
