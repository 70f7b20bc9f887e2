#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures build/ and builds the targets named, or everything (program,
# snapshot tool, tests, benchmarks) when none is named. VEXLO_BUILD_TESTS=OFF
# leaves the tests out of the build, for a machine without their libraries.
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="${VEXLO_BUILD_TESTS:-ON}" >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build build -j "$(nproc)" --target "$@"
else
    cmake --build build -j "$(nproc)"
fi
