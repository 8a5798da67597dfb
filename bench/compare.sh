#!/usr/bin/env bash
# Whole-process timings of `quenlo compress` / `quenlo expand` beside the plain
# coder (lzss_plain) and `gzip -d`, on real files, runs alternating.
#
#   bench/compare.sh BUILD_DIR [ROUNDS] [MIB]
#
# BUILD_DIR holds cli/quenlo and bench/lzss_plain (a RelWithDebInfo tree, -O2).
# The data sets (MIB MiB each, 24 by default) are made once in
# BUILD_DIR/bench-data: text (the C headers of /usr/include), binaries (the
# programs of /usr/bin), a tar of the shared libraries, zeros and random bytes.
# Every round runs each program once per data set, in turn; the table shows the
# median time and MB/s of the uncompressed side. Every output is checked.
set -euo pipefail
build=$(cd "${1:?usage: compare.sh BUILD_DIR [ROUNDS] [MIB]}" && pwd)
rounds=${2:-5}
mib=${3:-24}
quenlo=$build/cli/quenlo
plain=$build/bench/lzss_plain
data=$build/bench-data
mkdir -p "$data"
bytes=$((mib * 1048576))

make_set() {  # make_set NAME COMMAND...: the first MIB MiB of the command's output
    local name=$1; shift
    [ -s "$data/$name" ] && [ "$(stat -c %s "$data/$name")" -eq "$bytes" ] && return 0
    "$@" 2>/dev/null | head -c "$bytes" > "$data/$name" || true
}
make_set text sh -c 'find /usr/include -name "*.h" -type f | sort | xargs cat'
make_set binaries sh -c 'find /usr/bin -maxdepth 1 -type f -size +20k | sort | xargs cat'
make_set libraries sh -c 'cd /usr/lib/x86_64-linux-gnu && tar cf - $(ls *.so* | sort)'
make_set zeros head -c "$bytes" /dev/zero
make_set random head -c "$bytes" /dev/urandom

seconds() {  # seconds COMMAND...: wall time of one run
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
rate() { echo "scale=1; $bytes / 1000000 / $1" | bc; }

printf "%-10s %9s | %-21s %-21s %6s | %-21s %-21s %-21s %6s %6s\n" set ratio \
    "quenlo compress" "plain compress" "x" "quenlo expand" "plain expand" "gzip -d" "x" "x gz"
for set in text binaries libraries zeros random; do
    in=$data/$set
    out=$data/$set.work
    "$quenlo" compress "$in" "$out.lz"
    gzip -6 -c "$in" > "$out.gz"
    : > "$out.qc"; : > "$out.pc"; : > "$out.qe"; : > "$out.pe"; : > "$out.gd"
    for ((r = 0; r < rounds; ++r)); do
        seconds "$quenlo" compress "$in" "$out.q" >> "$out.qc"
        seconds "$plain" compress "$in" "$out.p" >> "$out.pc"
        seconds "$quenlo" expand "$out.lz" "$out.qx" >> "$out.qe"
        seconds "$plain" expand "$out.lz" "$out.px" >> "$out.pe"
        seconds sh -c "gzip -d -c '$out.gz' > '$out.gx'" >> "$out.gd"
    done
    cmp -s "$out.q" "$out.p" || { echo "$set: the compressed streams differ" >&2; exit 1; }
    cmp -s "$out.qx" "$in" || { echo "$set: quenlo expand gave other bytes" >&2; exit 1; }
    cmp -s "$out.px" "$in" || { echo "$set: lzss_plain expand gave other bytes" >&2; exit 1; }
    qc=$(median < "$out.qc"); pc=$(median < "$out.pc")
    qe=$(median < "$out.qe"); pe=$(median < "$out.pe"); gd=$(median < "$out.gd")
    ratio=$(echo "scale=3; $(stat -c %s "$out.lz") / $bytes" | bc)
    printf "%-10s %9s | %6.3fs %6s MB/s   %6.3fs %6s MB/s   %5.2f | %6.3fs %6s MB/s   %6.3fs %6s MB/s   %6.3fs %6s MB/s   %5.2f  %5.2f\n" \
        "$set" "$ratio" "$qc" "$(rate "$qc")" "$pc" "$(rate "$pc")" "$(echo "scale=2; $pc / $qc" | bc)" \
        "$qe" "$(rate "$qe")" "$pe" "$(rate "$pe")" "$gd" "$(rate "$gd")" \
        "$(echo "scale=2; $pe / $qe" | bc)" "$(echo "scale=2; $gd / $qe" | bc)"
    rm -f "$out".*
done
