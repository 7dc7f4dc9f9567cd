# Vorlix — build and test entry points.
#   make run    install missing Debian packages, build, start vrx
#   make test   install missing Debian packages, build, run every test (also under sanitizers)
#   make deb    the Debian package build/vorlix_<version>_<arch>.deb

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
LAUNCHER   := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
PACKAGES   := cmake ninja-build g++ make pkg-config qt6-base-dev qt6-serialport-dev qt6-svg-dev libgl-dev \
              libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev socat \
              desktop-file-utils iverilog yosys berkeley-abc poppler-utils fonts-liberation \
              dpkg-dev help2man lintian file shared-mime-info xdg-utils libfile-mimeinfo-perl libgraphviz-dev

.PHONY: all bootstrap configure build run test test-fast asan fuzz bench dist deb clean

all: build

bootstrap:
	@tools/bootstrap.sh $(PACKAGES)

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

configure: bootstrap $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/ui/vrx

# Core tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
asan: bootstrap
	@test -f $(ASAN_BUILD)/build.ninja || cmake -S . -B $(ASAN_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Debug -DVRX_SANITIZE=ON -DVRX_WITH_QT=OFF $(LAUNCHER)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L core

test: build asan
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Runs every fuzz target (fuzz/*_target.cpp) FUZZ_SECONDS each, all libraries instrumented,
# starting from the golden files and the regression corpus tests/data/fuzz/<target>/. A run
# stops at the first crash, leak, run over 1 s or allocation over 512 MB; the input that
# caused it is left in $(FUZZ_BUILD)/findings/<target>/.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= vlx languages berkeley_pla kiss2 out_report jedec_text options simplify setup_inf manifest \
                blif csv wide_pla graph sm kmap json
FUZZ_FLAGS   ?= -timeout=1 -rss_limit_mb=512 -malloc_limit_mb=512
# Inputs up to 4 KB, and 64 KB for the readers whose faults lie deep in long files.
FUZZ_MAX_LEN         := 4096
FUZZ_MAX_LEN_blif    := 65536
FUZZ_MAX_LEN_wide_pla := 65536
FUZZ_SEEDS_vlx          := tests/data/app/*.vlx
FUZZ_SEEDS_languages    := tests/data/cli/*.txt
FUZZ_SEEDS_berkeley_pla := tests/data/cli/*.pla
FUZZ_SEEDS_kiss2        := tests/data/sequential/*.kiss2
FUZZ_SEEDS_setup_inf    := packaging/SETUP.INF.in
FUZZ_SEEDS_out_report   := tests/data/pal/*.out
FUZZ_SEEDS_json         := tests/data/cli/*.json tests/data/sm/*.json
FUZZ_SEEDS_blif         := tests/data/interchange/*.blif
FUZZ_SEEDS_csv          := tests/data/interchange/*.csv
FUZZ_SEEDS_wide_pla     := tests/data/cli/*.pla
FUZZ_SEEDS_graph        := tests/data/graph/*.vlx
FUZZ_SEEDS_sm           := tests/data/sm/*.vlx
FUZZ_SEEDS_kmap         := tests/data/kmap/*.vlx
.PHONY: fuzz-build $(FUZZ_TARGETS:%=fuzz-%)
fuzz: $(FUZZ_TARGETS:%=fuzz-%)

fuzz-build: bootstrap
	@tools/bootstrap.sh clang-14 libclang-rt-14-dev
	@test -f $(FUZZ_BUILD)/build.ninja || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRX_FUZZ=ON -DVRX_WITH_QT=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)

$(FUZZ_TARGETS:%=fuzz-%): fuzz-%: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/findings/$*
	@for f in $(FUZZ_SEEDS_$*) tests/data/fuzz/$*/*; do if [ -f "$$f" ]; then cp "$$f" $(FUZZ_BUILD)/corpus/$*/; fi; done
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(FUZZ_BUILD)/fuzz/$*_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=$(or $(FUZZ_MAX_LEN_$*),$(FUZZ_MAX_LEN)) $(FUZZ_FLAGS) \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$*/ $(FUZZ_BUILD)/corpus/$*

# The distribution folder that build/dist/setup installs from.
dist: build
	cmake --build $(BUILD) -j $(JOBS) --target dist

# The Debian package $(BUILD)/vorlix_<version>_<arch>.deb.
deb: build
	cd $(BUILD) && cpack -G DEB

bench: build
	$(BUILD)/bench/vrx_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
