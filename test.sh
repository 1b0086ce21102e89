#!/usr/bin/env bash
# Builds Veloria and runs every test and check.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
scripts/format.sh --check
scripts/check-arm.sh

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$(nproc)"
