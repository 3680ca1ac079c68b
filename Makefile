# The two commands of the README. Each installs what is missing, configures
# and builds; `run` then starts the calculator, `test` runs every test.
# `check` is the fast loop: the core and the Linux program, and their tests.
# Each build is configured from its preset in CMakePresets.json; the *_FLAGS
# add to it (-D...), the *_DIR put it elsewhere.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps deps-test deps-windows deps-web build build-tests run check test test-sanitize package \
	windows windows-package web web-serve web-package release release-check clean help

all: build

help:
	@echo "make run              build the Linux program into $(BUILD_DIR)/ and start it (needs a graphical session)"
	@echo "make check            the fast loop: build the core and the Linux program, run their tests"
	@echo "make test             build all three programs and run every test, the release check too"
	@echo "make build            build the Linux program alone"
	@echo "make build-tests      build the Linux program with its tests and benchmark probes"
	@echo "make test-sanitize    the Linux tests again under AddressSanitizer and UBSan, in $(SANITIZE_DIR)/"
	@echo "make package          the Debian package of the Linux build, in $(BUILD_DIR)/"
	@echo "make windows          cross-build tovalin.exe and its tests into $(WINDOWS_DIR)/"
	@echo "make windows-package  also the Windows installer and the portable zip"
	@echo "make web              build the web page and its tests into $(WEB_DIR)/"
	@echo "make web-package      also the site's zip and the one-file page"
	@echo "make web-serve        build the site alone and serve it at http://127.0.0.1:$(WEB_PORT)/"
	@echo "make release          every download, reproducible, with SHA256SUMS, in dist/"
	@echo "make release-check    build the release twice with reprotest and compare every file"
	@echo "make deps             install what make run needs (deps-test, deps-windows, deps-web: the others')"
	@echo "make clean            remove every build folder and dist/"
	@echo "make help             this list"

# Each command installs only what it needs: `make run` no Wine, no
# cross compiler, no test tools.
deps:
	./scripts/install-deps run
deps-test:
	./scripts/install-deps test
deps-windows:
	./scripts/install-deps windows
deps-web:
	./scripts/install-deps web

# A first `make run` configures without the tests, whose tools it has not
# installed; a build directory that has them keeps them.
build: deps
	cmake --preset linux -B $(BUILD_DIR) $(CMAKE_FLAGS) \
		$(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tovalin

# Everything of the Linux build, tests and benchmark probes included.
build-tests: deps-test
	cmake --preset linux -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/frontends/qt/tovalin

# The loop to run while working: the Linux build's tests of the core, the Qt
# program and the tree's rules (labels core, qt, style). No Wine, no browser,
# no release check: under a minute from a built tree.
check: build-tests
	ctest --preset check --test-dir $(BUILD_DIR) -j $(JOBS)

test: build-tests windows web
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	./scripts/wine-ctest $(WINDOWS_DIR) --output-on-failure
	ctest --test-dir $(WEB_DIR) --output-on-failure -j $(JOBS)
	./scripts/release-check

# The native Windows program, cross-built with MinGW-w64: one tovalin.exe
# that needs nothing installed. Its tests run under Wine (`make test`).
WINDOWS_DIR ?= build-windows
WINDOWS_FLAGS ?=

windows: deps-windows
	cmake --preset windows -B $(WINDOWS_DIR) $(WINDOWS_FLAGS)
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The Windows installer and the portable archive, written to $(WINDOWS_DIR).
windows-package: windows
	cmake --build $(WINDOWS_DIR) --target windows-package

# The web page: the core and the web front end compiled to WebAssembly with
# Emscripten, written with the page and its loader to $(WEB_DIR)/site. Its
# tests (the core under Node.js, the page in Chromium, Firefox ESR and
# WebKitGTK) run in `make test`.
WEB_DIR ?= build-web
WEB_FLAGS ?=
WEB_PORT ?= 8000

web: deps-web
	cmake --preset web -B $(WEB_DIR) $(WEB_FLAGS)
	cmake --build $(WEB_DIR) -j $(JOBS)

# The site for any static host, tovalin-<version>-web.zip in $(WEB_DIR), and
# beside it the one-file tovalin-<version>.html that `make web` writes too.
web-package: web
	cmake --build $(WEB_DIR) --target web-package

# The site on this machine only (the loopback), at http://127.0.0.1:$(WEB_PORT)/.
# Only the site is built, not the tests, whose browser packages come from
# npm: a first web-serve configures without them, and a build directory
# that has them keeps them, as `make build` does.
web-serve: deps-web
	cmake -S . -B $(WEB_DIR) $(WEB_FLAGS) \
		$(if $(wildcard $(WEB_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF)
	cmake --build $(WEB_DIR) -j $(JOBS) --target web_release
	@echo "Serving $(WEB_DIR)/site at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_DIR)/site

# Every test again, built with AddressSanitizer and UBSan in a directory of its
# own. Any report ends the process that made it, which fails its test. The
# sanitizers' settings are the preset's environment, which its build and
# test presets pass on: the build runs test binaries too (to list their
# tests, and to cut the window's font). So the folder is the preset's.
SANITIZE_DIR = build-sanitize

test-sanitize: deps-test
	cmake --preset sanitize $(CMAKE_FLAGS)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The Debian package, written to $(BUILD_DIR)/tovalin_<version>_<arch>.deb:
# the program as `make run` builds it, and what CPack needs to find the
# libraries it links. (The downloads are `make release`'s.)
package: build
	./scripts/install-deps package
	cmake --build $(BUILD_DIR) --target package

# Every download in dist/, with SHA256SUMS: the same commit gives the same
# bytes wherever and whenever it is built (build-release/ holds the builds).
release:
	./scripts/release

# The release built twice from a clone by Debian's reprotest, the second time
# under another clock, path, folder order, locale, umask and more, and every
# file compared by diffoscope (scripts/release-check says which and why).
release-check:
	./scripts/release-check

clean:
	@echo "Removing every build folder and dist/, the downloads of make release:"
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(WINDOWS_DIR) $(WEB_DIR) build-core build-release build-release-check dist
