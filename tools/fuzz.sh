#!/usr/bin/env bash
# Fuzzes every target (or the ones named) for SECONDS each, JOBS at a time:
#   tools/fuzz.sh 120              # all targets, two minutes each
#   tools/fuzz.sh 600 save_file    # one target
# Builds the `fuzz` preset (clang, libFuzzer, address sanitizer). Each run
# starts from fuzz/corpus/<target>/ and keeps what it finds in
# build/fuzz/work/<target>/ (new inputs) and build/fuzz/crashes/<target>/
# (crashing inputs); copy a small one into fuzz/corpus/ with the fix.
# Leak reports are off: the font and display libraries keep what they
# allocate once for the whole process.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
jobs="${FUZZ_JOBS:-4}"
cmake --preset fuzz >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
run_one() {
    local name="$1" seconds="$2"
    local work="build/fuzz/work/$name" crashes="build/fuzz/crashes/$name"
    mkdir -p "$work" "$crashes"
    "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -detect_leaks=0 \
        -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "fuzz/corpus/$name" \
        >"build/fuzz/$name.log" 2>&1 || true
    local runs
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "$name: $runs executions, $(find "$crashes" -type f | wc -l) crashing inputs (log build/fuzz/$name.log)"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "run_one {} $seconds"
