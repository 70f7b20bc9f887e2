#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# Tests of the real window start their own Xvfb server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
ctest --output-on-failure -j 2
