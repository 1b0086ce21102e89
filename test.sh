#!/usr/bin/env bash
# Builds Veloria and runs every test and check.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
scripts/format.sh --check
scripts/check-arm.sh

# Nearly everything runs under the sanitizers.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$(nproc)"

# The optimised build plays all the stages, and the real program is played in a window.
cmake --preset release >/dev/null
cmake --build --preset release --target release_tests game_bench
build/release/game_bench --gtest_brief=1  # for its counts of draw calls and leaks
ctest --preset release --parallel "$(nproc)" --label-regex '^release$' --exclude-regex '^CrowdTest\.'
# The crowds at the local server time the game's requests, so they have the machine to themselves.
ctest --preset release --label-regex '^release$' --tests-regex '^CrowdTest\.' --no-tests=error
