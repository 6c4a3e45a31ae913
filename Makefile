# make run   - install what is missing, build, and start Belvo
# make test  - install what is missing, build, and run every test, the Windows build's under Wine
# make windows - cross-build for Windows (Belvo.exe, belvo-rec.exe, their packages) in build-windows
# make windows-package - the portable zip and installer of Belvo.exe and belvo-rec.exe, in build-windows
# make asan  - the native tests under AddressSanitizer and UndefinedBehaviorSanitizer (the
#              real-desktop suites run once, in make test)
# make bench - build and run the benchmarks (they report, never fail)
# make clang - build everything with clang in build-clang
# make package - build the Debian package build/belvo_VERSION_ARCH.deb
# make format - apply .clang-format to every C++ file of the tree
# make fuzz  - build the fuzz targets with clang and run each for FUZZ_SECONDS
#
# These builds treat warnings as errors (BELVO_WERROR); a plain cmake build does not.

BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
WINDOWS_BUILD ?= build-windows
WINE = $(CURDIR)/tests/support/with-wine.sh $(CURDIR)/$(WINDOWS_BUILD)/wine-prefix
JOBS ?= $(shell nproc)

.PHONY: all deps build windows windows-package run test asan bench clang fuzz package format clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELVO_WERROR=ON

# Configured again each time, so that a build folder made by hand also treats warnings as errors.
build: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DBELVO_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

windows: deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELVO_WERROR=ON
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows build makes both with everything else (its tests install them); this names them.
windows-package: windows
	cmake --build $(WINDOWS_BUILD) --target windows_package
	@ls $(WINDOWS_BUILD)/*.zip $(WINDOWS_BUILD)/belvo-setup-*.exe

run: build
	$(BUILD)/app/Belvo

# Wine's server is started before CTest and ended after it, whatever the tests came to.
test: build windows
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(WINE) --warm
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS); status=$$?; $(WINE) --stop; exit $$status

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBELVO_SANITIZE=ON -DBELVO_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -LE e2e

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	./bench/run-all.sh $(BUILD)

clang:
	@./scripts/install-deps.sh clang
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DBELVO_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)

fuzz:
	@./scripts/install-deps.sh clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DBELVO_FUZZ=ON -DBUILD_TESTING=OFF -DBELVO_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target \
		text_form_fuzz recording_fuzz format_fuzz ini_fuzz command_line_fuzz
	./scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

package: build
	cd $(BUILD) && cpack -G DEB

format:
	@./scripts/install-deps.sh clang-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
