#!/usr/bin/env bash
# Builds Veloria and plays it. Options go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/scripts/install-packages.sh"
[[ -f $root/build/release/build.ninja ]] || cmake -S "$root" --preset release >/dev/null
cmake --build "$root/build/release" --target veloria
exec "$root/build/release/veloria" "$@"
