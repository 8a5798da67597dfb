# Timing helpers the whole-process benchmarks source.

# seconds COMMAND...: the wall time of one run, in seconds.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end $start" | awk '{printf "%.3f", $1 - $2}'
}
# median: the median of the numbers on stdin, one a line.
median() { sort -n | awk '{a[NR]=$1} END {printf "%.3f", (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
