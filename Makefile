# The two commands of the README, and a few more for developers.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: play test bench asan deps configure build clean

play: build
	$(BUILD)/twirqs $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	$(BUILD)/bench/twirqs_bench $(ARGS)

asan:
	$(MAKE) test PRESET=asan

deps:
	@tools/install-deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

clean:
	rm -rf build
