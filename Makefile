# Vorlix — build and test entry points.
#   make run    install missing Debian packages, build, start vrx
#   make test   install missing Debian packages, build, run every test (also under sanitizers)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
PACKAGES   := cmake ninja-build g++ make pkg-config qt6-base-dev qt6-serialport-dev libgl-dev \
              libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev socat

.PHONY: all bootstrap configure build run test test-fast asan bench clean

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

bench: build
	$(BUILD)/bench/vrx_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
