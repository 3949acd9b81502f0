# The two commands of the README, and a few more for developers.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: play test bench bench-server serve asan deps configure build clean web web-node cross-test serve-web web-test web-test-deps web-icons web-figures install

play: build
	$(BUILD)/twirqs $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)
	@# The browser build and its test in headless Chromium, once per run (not again under asan),
	@# where the toolchain is there (tools/install-deps.sh installs it).
	@if [ "$(PRESET)" = release ] && command -v emcmake >/dev/null && [ -x $(CHROMIUM) ] && command -v node >/dev/null; \
	then $(MAKE) --no-print-directory web-test; else echo "browser test skipped: no emscripten, chromium or node"; fi
	@# Replays recorded by this build play to the same end in the browser build's code under node
	@# and the other way round.
	@if [ "$(PRESET)" = release ] && command -v emcmake >/dev/null && command -v node >/dev/null; \
	then $(MAKE) --no-print-directory cross-test; else echo "cross-build test skipped: no emscripten or node"; fi

bench: build
	$(BUILD)/bench/twirqs_bench $(ARGS)

# The score server under load on loopback, on SQLite and then on a PostgreSQL of its own.
bench-server: build
	$(BUILD)/server/bench/twirqs_server_bench $(ARGS)
	server/tests/with-postgres.sh sh -c '$(BUILD)/server/bench/twirqs_server_bench --db "$$TWIRQS_TEST_PG" $(ARGS)' || [ $$? -eq 77 ]

asan:
	$(MAKE) test PRESET=asan

# The fuzz targets (fuzz/), FUZZ_SECONDS each; skipped where clang's fuzzer runtime is missing.
FUZZ_SECONDS ?= 5
fuzz: deps
	fuzz/run.sh $(FUZZ_SECONDS)

deps:
	@tools/install-deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The browser build: build/web holds index.html, twirqs.js and twirqs.wasm (the data packed in).
# Debian's node has its packages (acorn, for emscripten's optimizer) where others do not look.
WEB_BUILD := build/web-obj
CHROMIUM  ?= /usr/bin/chromium
HOST      ?= 127.0.0.1
PORT      ?= 8080
export NODE_PATH := $(NODE_PATH):/usr/share/nodejs

web: deps
	@command -v emcmake >/dev/null || { echo "make web needs emscripten: run tools/install-deps.sh"; exit 1; }
	@[ -f $(WEB_BUILD)/build.ninja ] || emcmake cmake -S web -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser build's code as a node program with the desktop's command line (headless only).
web-node: deps
	@command -v emcmake >/dev/null || { echo "make web-node needs emscripten: run tools/install-deps.sh"; exit 1; }
	@[ -f $(WEB_BUILD)/build.ninja ] || emcmake cmake -S web -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j $(JOBS) --target twirqs-node

cross-test: build web-node
	tests/cross_build_test.sh $(BUILD)/twirqs build/web-node/twirqs-node.js build/cross-test $(JOBS)

# The score server with SQLite and the browser build on one loopback origin: the page sends its
# runs to the server that serves it.
SERVE_PORT ?= 8787
serve: build web
	@mkdir -p build/serve
	@echo "Open http://$(HOST):$(SERVE_PORT)/?scores to play with the global boards"
	$(BUILD)/server/twirqs-server --listen $(HOST):$(SERVE_PORT) --db sqlite:build/serve/scores.db --web build/web

serve-web: web
	python3 tools/serve-web.py --host $(HOST) --port $(PORT)

# The icons are kept in web/page; this draws them again, the same icon as the desktop's.
web-icons: build
	for size in 192 512; do $(BUILD)/twirqs --icon web/page/icon-$$size.png --icon-size $$size --game-data data || exit 1; done

web-test-deps:
	@[ -d tests/web/node_modules/puppeteer-core ] || npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts

# The page sending runs is tested against this build's twirqs-server.
web-test: build web web-test-deps
	cd tests/web && TWIRQS_CHROMIUM=$(CHROMIUM) TWIRQS_SERVER=$(abspath $(BUILD))/server/twirqs-server node --test browser.test.mjs

# The browser build's figures for the notes: .wasm size, load to first frame, CPU at the idle menu.
web-figures: web web-test-deps
	TWIRQS_CHROMIUM=$(CHROMIUM) node tests/web/figures.mjs

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build
