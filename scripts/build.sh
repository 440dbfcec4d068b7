#!/usr/bin/env bash
# Configures and builds one of CMakePresets.json's builds: plain (build/, the default),
# sanitizer (build-asan/) or app-off (build-app-off/); $BUILD_DIR puts it in another folder.
# Further arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-plain}
shift $(($# > 0 ? 1 : 0))
if [ -n "${BUILD_DIR:-}" ]; then
  cmake --preset "$preset" -B "$BUILD_DIR" "$@" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
else
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)"
fi
