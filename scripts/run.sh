#!/usr/bin/env bash
# Installs what is missing, builds, and starts Dromb_9 (or the program named as $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "$root/build/bin/${1:-Dromb_9}"
