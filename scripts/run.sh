#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and the plugins it loads (no
# tests, no benchmarks), and starts the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
VEXLO_BUILD_TESTS=OFF scripts/build.sh vexlo_program
exec build/vexlo
