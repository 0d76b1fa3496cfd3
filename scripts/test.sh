#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen, plus real-window smoke
# tests under Xvfb); then every test again in a build with the address and undefined
# behaviour sanitizers, and then the core's fuzz targets for a fixed time each. The plain
# build goes first so that an ordinary failure shows at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
BUILD_TESTING=ON "$root/scripts/build.sh"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 0700 "$XDG_RUNTIME_DIR"
export QTEST_DISABLE_STACK_DUMP=1
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
start=$SECONDS
"$root/scripts/sanitize.sh"
echo "sanitizer build and tests: $((SECONDS - start)) s"
"$root/scripts/fuzz.sh"
