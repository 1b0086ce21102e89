#!/usr/bin/env bash
# Compiles the game for the phones' 32-bit ARM, with warnings as errors. Nothing is linked.
set -euo pipefail
cd "$(dirname "$0")/.."

# The libraries' headers are the same on every architecture, so this machine's serve.
jdk=/usr/lib/jvm/default-java/include
flags=(-std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -Wno-psabi -Isrc
    -isystem "$jdk" -isystem "$jdk/linux" -idirafter /usr/include -idirafter "/usr/include/$(g++ -dumpmachine)")
for setting in API_HOST CONTENT_HOST SUPPORT_MAIL COMMUNITY_URL KEY IV; do
    flags+=("-DVELORIA_$setting=\"\"")
done

find src/game -name '*.cpp' -print0 |
    xargs -0 -n 1 -P "$(nproc)" ccache arm-linux-gnueabihf-g++ "${flags[@]}" -o /dev/null -c
echo "src/game compiles for 32-bit ARM"
