#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and runs every test through CTest; then
# builds everything again with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there as well. Tests of the real window
# start their own Xvfb server. Fails as soon as either run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/build.sh
(cd build && ctest --output-on-failure -j 2)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DVEXLO_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
# Journeys start the program with libfaketime preloaded ahead of the ASan runtime.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
# The suppressions are read by every instrumented program, those the tests
# run as another user too: a copy that user may read, wherever the clone lies.
suppressions=$(mktemp /tmp/vexlo-lsan.XXXXXX)
trap 'rm -f "$suppressions"' EXIT
cp tests/sanitizer/lsan.supp "$suppressions"
chmod 644 "$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure -j 2
