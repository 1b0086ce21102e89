#!/usr/bin/env bash
# Builds the benchmarks and prints their figures. The machine should have nothing else to do.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sprite_bench game_bench
build/release/sprite_bench
build/release/game_bench --gtest_brief=1
