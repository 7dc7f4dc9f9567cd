# Vorlix — build and test entry points.
#   make run    install missing Debian packages, build, start vrx
#   make test   install missing Debian packages, build, run every test (also under sanitizers)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
PACKAGES   := cmake ninja-build g++ make pkg-config qt6-base-dev qt6-serialport-dev libgl-dev \
              libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev socat \
              desktop-file-utils iverilog

.PHONY: all bootstrap configure build run test test-fast asan fuzz bench dist clean

all: build

bootstrap:
	@tools/bootstrap.sh $(PACKAGES)

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: bootstrap $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/ui/vrx

# Core tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
asan: bootstrap
	@test -f $(ASAN_BUILD)/build.ninja || cmake -S . -B $(ASAN_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Debug -DVRX_SANITIZE=ON -DVRX_WITH_QT=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L core

test: build asan
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Reads random bytes as .vlx documents, then as bodies of every text kind, FUZZ_SECONDS each,
# starting from the golden files.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@tools/bootstrap.sh clang-14 libclang-rt-14-dev
	@test -f $(FUZZ_BUILD)/build.ninja || CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRX_FUZZ=ON -DVRX_WITH_QT=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target vlx_fuzz languages_fuzz setup_inf_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/text-corpus
	cp tests/data/app/*.vlx $(FUZZ_BUILD)/corpus/
	cp tests/data/cli/*.txt $(FUZZ_BUILD)/text-corpus/
	$(FUZZ_BUILD)/fuzz/vlx_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/fuzz/languages_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=2048 -rss_limit_mb=2048 \
	    -timeout=10 $(FUZZ_BUILD)/text-corpus
	mkdir -p $(FUZZ_BUILD)/inf-corpus && cp packaging/SETUP.INF.in $(FUZZ_BUILD)/inf-corpus/
	$(FUZZ_BUILD)/fuzz/setup_inf_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 $(FUZZ_BUILD)/inf-corpus

# The distribution folder that build/dist/setup installs from.
dist: build
	cmake --build $(BUILD) -j $(JOBS) --target dist

bench: build
	$(BUILD)/bench/vrx_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
