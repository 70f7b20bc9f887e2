#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when a C++ file of the tree differs from what clang-format makes of
# it with the tree's .clang-format; the message names the file and the line.
set -eu
root=$1
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
