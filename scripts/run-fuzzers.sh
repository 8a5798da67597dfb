#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build tree for a bounded time.
# Usage: scripts/run-fuzzers.sh BUILD_DIR [SECONDS]
# Exits non-zero when a target crashes (or finds a failing input) or is missing.
set -uo pipefail
build=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS]}
seconds=${2:-${QUENLO_FUZZ_SECONDS:-30}}
targets=(fuzz_expand fuzz_roundtrip fuzz_checksum_file)

status=0
for target in "${targets[@]}"; do
    binary=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
    [ -n "$binary" ] && binary=$(realpath "$binary")
    if [ -z "$binary" ]; then
        echo "run-fuzzers: $target not built in $build" >&2
        status=1
        continue
    fi
    work="$build/fuzz-work/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    echo "=== $target (${seconds}s)"
    # -max_total_time bounds the run; timeout is the guard if it ever hangs.
    # The targets read and write only memory, so the corpus directory is theirs.
    if ! (cd "$work" && timeout --signal=KILL $((seconds + 60)) "$binary" -max_total_time="$seconds" \
            -max_len=8192 -timeout=20 -rss_limit_mb=4096 -artifact_prefix=artifacts/ -print_final_stats=1 \
            corpus >"log.txt" 2>&1); then
        echo "run-fuzzers: $target failed; see $work/log.txt and $work/artifacts/" >&2
        tail -n 40 "$work/log.txt" >&2
        status=1
    else
        grep -E '^(Done|stat::number_of_executed_units)' "$work/log.txt" || true
    fi
done
exit $status
