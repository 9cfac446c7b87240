# Entry points for people and CI; CMake does the real work.
BUILD ?= build
JOBS ?= $(shell nproc)
DEMO ?= examples/demo.obd

.PHONY: all deps configure build run test bench fuzz audit screenshots package format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD) $(DEMO)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/bench.sh $(BUILD)

fuzz: deps
	@scripts/fuzz.sh 60 build-fuzz database_reader
	@scripts/fuzz.sh 60 build-fuzz statistics
	@scripts/fuzz.sh 60 build-fuzz site

audit: build
	@BUILD_DIR=$(BUILD) scripts/audit/run_all.sh

package: build
	@cd $(BUILD) && cpack -G DEB > /dev/null && ls "$$PWD"/ovalbook_*_amd64.deb

screenshots: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/app/ovalbook-screenshots $(BUILD)/screenshots $(DEMO)

# Rewrites every source file as .clang-format says; the format test fails until this is done.
format:
	@cmake -DSOURCE_DIR=$(CURDIR) -DCLANG_FORMAT=clang-format -DREWRITE=ON -P cmake/check_format.cmake

clean:
	rm -rf $(BUILD)
