#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted by the repository's
# .clang-format with clang-format 14; prints the files that are not (fix them
# with clang-format -i) and exits non-zero when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

format=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
        format="$candidate"
        break
    fi
done
if [[ -z "$format" ]]; then
    echo "clang-format 14 is missing (tools/deps.sh installs it)"
    exit 1
fi

# In batches on every core; clang-format names each file it would change.
report=$(find engine platform game app server tools tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -n 40 -P "$(nproc 2>/dev/null || echo 4)" "$format" --dry-run -Werror 2>&1 >/dev/null || true)
unformatted=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [[ -n "$unformatted" ]]; then
    while IFS= read -r file; do
        echo "$file: not formatted (run $format -i $file)"
    done <<<"$unformatted"
    exit 1
fi
if grep -q . <<<"$report"; then
    echo "$report"
    exit 1
fi
echo "formatting: every C++ file follows .clang-format"
