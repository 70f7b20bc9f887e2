#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures build/ and builds the targets named, or everything (program,
# snapshot tool, tests, benchmarks) when none is named.
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build build -j "$(nproc)" --target "$@"
else
    cmake --build build -j "$(nproc)"
fi
