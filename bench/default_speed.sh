#!/usr/bin/env bash
# Times `quenlo split` and `quenlo restore` with their default options
# against the same jobs with `--load none`, and against `--load normal`
# (the dialog's default load, which the command line took before), as whole
# processes, alternating in one run. The default must cost what --load none
# costs: no pauses unless asked.
#
#   bench/default_speed.sh [QUENLO] [WORKDIR]
#
# Environment: SIZE_MB (11), ROUNDS (5). The file is half text, half random
# bytes, so the split compresses it and the encoder's pauses would show.
set -euo pipefail
cd "$(dirname "$0")/.."

quenlo=$(realpath "${1:-build/native/cli/quenlo}")
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/quenlo-bench-XXXXXX")}
size_mb=${SIZE_MB:-11}
rounds=${ROUNDS:-5}

[ -x "$quenlo" ] || { echo "no quenlo at $quenlo (build the native tree first)" >&2; exit 1; }
mkdir -p "$work"/{src,tmp,out}
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp

src=$work/src/data.bin
python3 - "$src" $((size_mb * 1000000)) <<'PY'
import os, sys
path, size = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as f:
    i = 0
    while f.tell() < size // 2:
        f.write(b"line %d of a text that packs well\n" % (i % 9973))
        i += 1
    f.write(os.urandom(size - f.tell()))
PY

. bench/timing.sh  # seconds, median

# job NAME OPTIONS...: one split and one restore of the file with OPTIONS.
job() {
    local name=$1
    shift
    rm -rf "$work"/out/* "$work"/tmp/*
    echo "$name split $(seconds "$quenlo" split "$src" "$work/out/set.MKD" "$@")" >>"$work/times"
    rm -f "$work/out/data.bin"
    echo "$name restore $(seconds "$quenlo" restore "$work/out/set.MKD" "$@")" >>"$work/times"
    cmp -s "$src" "$work/out/data.bin" || { echo "$name: restored other bytes" >&2; exit 1; }
}

: >"$work/times"
for ((r = 1; r <= rounds; r++)); do
    if ((r % 2)); then
        job default
        job none --load none
    else
        job none --load none
        job default
    fi
done
# The old default, once: its pauses are seconds, not noise.
job normal --load normal

med() { grep "^$1 $2 " "$work/times" | cut -d' ' -f3 | median; }
echo "file: ${size_mb} MB (half text, half random), medium 1.2m, compressed; $rounds rounds (normal: 1)"
printf '%-24s %10s %10s\n' "options" "split" "restore"
printf '%-24s %8s s %8s s\n' "(default)" "$(med default split)" "$(med default restore)"
printf '%-24s %8s s %8s s\n' "--load none" "$(med none split)" "$(med none restore)"
printf '%-24s %8s s %8s s\n' "--load normal" "$(med normal split)" "$(med normal restore)"
