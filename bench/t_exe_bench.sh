#!/usr/bin/env bash
# t.exe as a filter against iconv on the same 8 MB of romanised code page 437 text: the
# best of several runs of `t.exe - -` and of `iconv -f CP437 -t UTF-8`, and their ratio
# (the goal is under 8). Usage: bench/t_exe_bench.sh [BUILD_DIR] (default: build).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
t_exe="$build/t.exe"
[ -x "$t_exe" ] || { echo "no $t_exe: build first (ninja -C $build)" >&2; exit 1; }
command -v iconv >/dev/null || { echo "iconv is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
input="$work/input.txt"
# Everyday romanised prose with CR LF line ends and a few code page 437 letters (0x82 é).
line=$'n^aan thamizh pEsukiReen. avan endru connaan: "ingE vaa", {Atrel} 2024; panjcam, manjaL, thangkam, kaNdaan, pan^thu, ka_i, caf\x82\r\n'
target=$((8 * 1024 * 1024))
printf '%s' "$line" > "$input"
while [ "$(stat -c %s "$input")" -lt "$target" ]; do cat "$input" "$input" > "$work/twice" && mv "$work/twice" "$input"; done
head -c "$target" "$input" > "$work/cut" && mv "$work/cut" "$input"

# best COMMAND...: the shortest of 15 runs on the input, in microseconds.
best() {
    local shortest=0 start elapsed
    for _ in $(seq 1 15); do
        start=$(date +%s%N)
        "$@" < "$input" > /dev/null
        elapsed=$((($(date +%s%N) - start) / 1000))
        if [ "$shortest" -eq 0 ] || [ "$elapsed" -lt "$shortest" ]; then shortest=$elapsed; fi
    done
    echo "$shortest"
}

t_us=$(best "$t_exe" - -)
iconv_us=$(best iconv -f CP437 -t UTF-8)
echo "input:          $(stat -c %s "$input") bytes"
echo "t.exe - -:      $((t_us / 1000)).$(printf '%03d' $((t_us % 1000))) ms"
echo "iconv:          $((iconv_us / 1000)).$(printf '%03d' $((iconv_us % 1000))) ms"
echo "ratio:          $(awk -v a="$t_us" -v b="$iconv_us" 'BEGIN { printf "%.1f", a / b }') (goal: under 8)"
