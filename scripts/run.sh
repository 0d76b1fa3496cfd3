#!/usr/bin/env bash
# Installs what is missing, builds Dromb_9 (or the program named as $1) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-Dromb_9}
case "$program" in
    Dromb_9|Dromb_10) ;;
    *) echo "usage: scripts/run.sh [Dromb_9|Dromb_10]" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh"
BUILD_TESTING=OFF "$root/scripts/build.sh" "$program"
# Qt wants a private runtime folder; a desktop session has one, a bare console may not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
exec "$root/build/bin/$program"
