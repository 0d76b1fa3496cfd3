#!/usr/bin/env bash
# Configures and builds into build/ (or the folder in $BUILD_DIR): the targets named as
# arguments, or everything when none is named. The tests are configured unless $BUILD_TESTING
# is OFF; it is set each time, so a folder configured without them gets them back.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBUILD_TESTING="${BUILD_TESTING:-ON}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
