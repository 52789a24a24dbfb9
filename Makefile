# Convenience targets. `make run` builds and starts the program in its window;
# `make test` builds and runs every test. Both install missing packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test demo asan format clean install package

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../ribpaint

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Installs under PREFIX (default /usr/local); DESTDIR, when set, is put in
# front of every installed path, as for a package.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the program in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

demo: build
	bash demo/run-demo.sh $(BUILD)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B build-asan -DRIBPAINT_SANITIZE=ON -DRIBPAINT_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan

# The browser version in build-web/ (see docs/web.md), and a server for it.
WEB_BUILD ?= build-web
.PHONY: web web-serve web-deps
web-deps:
	bash scripts/install-deps.sh --web

web: build web-deps
	bash scripts/build-web.sh $(BUILD) $(WEB_BUILD) $(JOBS)

web-serve: web
	@echo "ribpaint is on http://127.0.0.1:8000/ (Ctrl+C ends the server)"
	python3 -m http.server 8000 --bind 127.0.0.1 --directory $(WEB_BUILD)
