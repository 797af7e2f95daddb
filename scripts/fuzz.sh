#!/usr/bin/env bash
# Builds every libFuzzer target of tests/fuzz (clang, address and undefined-behaviour
# sanitizers) and runs each for a fixed time over a corpus seeded from the files its
# fuzz_<name>.seeds names. A crash, a sanitizer report or an input slower than 10 s fails the
# run and prints the input. TRACKLAY_FUZZ_SECONDS sets the time per target (default 25).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${TRACKLAY_FUZZ_SECONDS:-25}"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target tracklay_fuzzers -j "$(nproc)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for source in tests/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    corpus="$work/$name/corpus"
    crashes="$work/$name/crashes"
    mkdir -p "$corpus" "$crashes"
    seeds="tests/fuzz/$name.seeds"
    if [ -f "$seeds" ]; then
        while IFS= read -r pattern; do
            if [ -z "$pattern" ] || [ "${pattern#\#}" != "$pattern" ]; then
                continue
            fi
            for file in $pattern; do
                if [ -f "$file" ]; then
                    cp "$file" "$corpus/$(printf '%s' "$file" | tr '/' '_')"
                fi
            done
        done < "$seeds"
    fi
    echo "== fuzz $name for ${seconds} s from $(find "$corpus" -type f | wc -l) seeds"
    if build/fuzz/tests/fuzz/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" \
        >"$work/$name/log" 2>&1; then
        grep -E "^(Done|stat::number_of_executed_units)" "$work/$name/log" || true
    else
        failed=1
        tail -n 80 "$work/$name/log"
        for crash in "$crashes"/*; do
            [ -f "$crash" ] || continue
            echo "-- input that fails $name ($(wc -c <"$crash") bytes): $crash"
            xxd "$crash" | head -n 64
        done
    fi
done
exit "$failed"
