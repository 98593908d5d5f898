# `make run` plays, `make test` runs every test, `make bench` prints the benchmark figures.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# Extra CMake settings, e.g. CMAKE_ARGS=-DFINGER_WERROR=ON (CI).
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/finger $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(BUILD)/bench/finger_bench --benchmark_min_time=0.2
	scripts/bench-window $(BUILD)

clean:
	rm -rf $(BUILD)
