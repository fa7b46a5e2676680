#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what clang-format makes of it
# (.clang-format at the root). Mend with: clang-format-14 -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format)
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror 2>&1) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
    echo "Not formatted with $format (run it with -i):"
    echo "$report" | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/  \1/p' | sort -u
    [ -n "$report" ] || echo "  ($format failed without a report, exit $status)"
    exit 1
fi
echo "format: all $(git ls-files '*.cpp' '*.h' | wc -l) tracked .cpp and .h files are formatted"
