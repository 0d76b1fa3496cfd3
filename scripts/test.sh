#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen, plus real-window smoke tests under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 0700 "$XDG_RUNTIME_DIR"
export QTEST_DISABLE_STACK_DUMP=1
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
