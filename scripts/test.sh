#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs the whole test suite: the unit and
# window tests, the same tests again under AddressSanitizer and UBSan, the core's and the tool's
# in a build without the windows, a short run of every fuzz target, and the checks of the
# Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# The tests a ctest log shows passed (every GoogleTest case is a test of its own); a skipped
# case is not counted.
ran() { grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$1"; }

bash scripts/format.sh --check
bash scripts/build.sh plain
ctest --preset plain -j "$(nproc)" | tee build/ctest.log

echo "== sanitizer build =="
bash scripts/build.sh sanitizer
ctest --preset sanitizer -j "$(nproc)" | tee build-asan/ctest.log

echo "== build without the windows =="
bash scripts/build.sh app-off
ctest --preset app-off -j "$(nproc)" | tee build-app-off/ctest.log

echo "== fuzz targets =="
bash scripts/fuzz.sh "${FUZZ_SECONDS:-6}" | tee build/fuzz.log
fuzzed=$(grep -oE '^fuzz: [0-9]+' build/fuzz.log | grep -oE '[0-9]+')

echo "== package =="
bash scripts/test_package.sh | tee build/package.log
packaged=$(grep -oE '^package: [0-9]+' build/package.log | grep -oE '[0-9]+')

echo "all: $(($(ran build/ctest.log) + $(ran build-asan/ctest.log) + $(ran build-app-off/ctest.log) + fuzzed + packaged)) passed, 0 failed"
