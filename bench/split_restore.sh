#!/usr/bin/env bash
# Times `quenlo split --no-compress --load none` of a large file and
# `quenlo restore` of its set as whole processes, with their checksums (the
# default), against `split -b` and `cat` of the same pieces, alternating in
# one run on one file system (the temporary directory and the destination
# share it, so the moves are renames), and `quenlo verify` of the set on a
# warm cache. Also reports the peak memory (maximum resident set) of each
# quenlo job for two file sizes, uncompressed and compressed.
#
#   bench/split_restore.sh [QUENLO] [WORKDIR]
#
# QUENLO defaults to build/native/cli/quenlo, WORKDIR to a new directory under
# ${TMPDIR:-/tmp}. Environment: SIZE_MB (200), ROUNDS (7), MEDIA (1.2m).
set -euo pipefail
cd "$(dirname "$0")/.."

quenlo=$(realpath "${1:-build/native/cli/quenlo}")
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/quenlo-bench-XXXXXX")}
size_mb=${SIZE_MB:-200}
rounds=${ROUNDS:-7}
media=${MEDIA:-1.2m}
declare -A piece_bytes=([720k]=700000 [1.2m]=1200000 [1.44m]=1400000 [5m]=5000000 [10m]=10000000)
piece=${piece_bytes[$media]}

[ -x "$quenlo" ] || { echo "no quenlo at $quenlo (build the native tree first)" >&2; exit 1; }
mkdir -p "$work"/{src,tmp,q,b}
trap 'rm -rf "$work"/q "$work"/b "$work"/tmp' EXIT
export TMPDIR=$work/tmp

src=$work/src/data.bin
if [ ! -f "$src" ] || [ "$(stat -c %s "$src")" -ne $((size_mb * 1000000)) ]; then
    head -c $((size_mb * 1000000)) /dev/urandom >"$src"
fi

. bench/timing.sh  # seconds, median
ratio() { echo "$1 $2" | awk '{printf "%.2f", $1 / $2}'; }
# peak_kib COMMAND...: the maximum resident set of one run, in KiB.
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

clean() { rm -rf "$work"/q/* "$work"/b/* "$work"/tmp/*; sync; }

q_split() { "$quenlo" split "$src" "$work/q/set.MKD" --media "$media" --no-compress --load none; }
q_restore() { "$quenlo" restore "$work/q/set.MKD" --load none; }
b_split() { split -b "$piece" -d -a 3 "$src" "$work/b/data.bin-"; }
b_restore() { cat "$work"/b/data.bin-* >"$work/b/data.bin"; }

: >"$work/times"
for ((r = 1; r <= rounds; r++)); do
    clean
    # Alternate which side goes first, so neither always meets a warm cache.
    if ((r % 2)); then
        echo "q_split $(seconds q_split)" >>"$work/times"
        echo "b_split $(seconds b_split)" >>"$work/times"
        echo "q_restore $(seconds q_restore)" >>"$work/times"
        echo "b_restore $(seconds b_restore)" >>"$work/times"
    else
        echo "b_split $(seconds b_split)" >>"$work/times"
        echo "q_split $(seconds q_split)" >>"$work/times"
        echo "b_restore $(seconds b_restore)" >>"$work/times"
        echo "q_restore $(seconds q_restore)" >>"$work/times"
    fi
    cmp -s "$src" "$work/q/data.bin" || { echo "round $r: quenlo restored other bytes" >&2; exit 1; }
    cmp -s "$src" "$work/b/data.bin" || { echo "round $r: cat joined other bytes" >&2; exit 1; }
done

# quenlo verify of the last round's set, its pieces in the page cache.
q_verify() { "$quenlo" verify "$work/q/set.MKD"; }
q_verify >/dev/null
for ((r = 1; r <= rounds; r++)); do echo "q_verify $(seconds q_verify)" >>"$work/times"; done

med() { grep "^$1 " "$work/times" | cut -d' ' -f2 | median; }
qs=$(med q_split) bs=$(med b_split) qr=$(med q_restore) br=$(med b_restore)
echo "file: ${size_mb} MB, medium $media ($piece-byte pieces), $rounds rounds, work directory $work"
printf '%-28s %8s s   %-10s %8s s   ratio %s\n' "quenlo split --no-compress" "$qs" "split -b" "$bs" "$(ratio "$qs" "$bs")"
printf '%-28s %8s s   %-10s %8s s   ratio %s\n' "quenlo restore" "$qr" "cat" "$br" "$(ratio "$qr" "$br")"
qv=$(med q_verify)
printf '%-28s %8s s   %s MB/s\n' "quenlo verify (warm)" "$qv" "$(echo "$size_mb $qv" | awk '{printf "%.0f", $1 / $2}')"

# Peak memory: the same whatever the file's size.
small=$work/src/small.bin text_small=$work/src/small.txt text_large=$work/src/large.txt
head -c 20000000 "$src" >"$small"
python3 - "$text_small" "$text_large" <<'EOF'
import sys
for path, size in ((sys.argv[1], 20_000_000), (sys.argv[2], 60_000_000)):
    with open(path, "w") as f:
        i = 0
        while f.tell() < size:
            f.write("line %d of a text that packs well\n" % (i % 9973))
            i += 1
EOF
echo "peak memory (maximum resident set):"
for case in "20 MB:$small:--no-compress" "${size_mb} MB:$src:--no-compress" \
    "20 MB text, compressed:$text_small:--fast" "60 MB text, compressed:$text_large:--fast"; do
    IFS=: read -r label file flag <<<"$case"
    clean
    s=$(peak_kib "$quenlo" split "$file" "$work/q/set.MKD" --media "$media" $flag --load none)
    v=$(peak_kib "$quenlo" verify "$work/q/set.MKD")
    r=$(peak_kib "$quenlo" restore "$work/q/set.MKD" --load none)
    printf '  %-26s split %7s KiB   verify %7s KiB   restore %7s KiB\n' "$label" "$s" "$v" "$r"
done
rm -f "$small" "$text_small" "$text_large"
