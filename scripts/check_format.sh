#!/usr/bin/env bash
# Every C++ file of the tree is as clang-format (with .clang-format) writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror $files
echo "clang-format: $(wc -w <<<"$files") files as formatted"
