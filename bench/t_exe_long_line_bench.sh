#!/usr/bin/env bash
# t.exe on romanised text without a single line end, at 16, 64 and 128 MB: the CPU time of
# each run (user + system) and its time per MB, which stays about the same when the reading
# is linear in the input. Usage: bench/t_exe_long_line_bench.sh [BUILD_DIR] (default: build).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
t_exe="$build/t.exe"
[ -x "$t_exe" ] || { echo "no $t_exe: build first (ninja -C $build)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
line='n^aan thamizh pEsukiReen {Atrel} vandhEn panjcam kaNdaan '
printf '%s' "$line" > "$work/input"
for mb in 16 64 128; do
    while [ "$(stat -c %s "$work/input")" -lt $((mb << 20)) ]; do
        cat "$work/input" "$work/input" > "$work/twice" && mv "$work/twice" "$work/input"
    done
    head -c $((mb << 20)) "$work/input" > "$work/cut"
    # TIMEFORMAT gives the CPU seconds of the one run.
    cpu=$( { TIMEFORMAT='%U %S'; time "$t_exe" "$work/cut" "$work/out.tam"; } 2>&1 )
    awk -v mb="$mb" -v cpu="$cpu" 'BEGIN { split(cpu, t, " "); s = t[1] + t[2];
        printf "%4d MB: %6.2f s CPU, %5.1f ms per MB\n", mb, s, 1000 * s / mb }'
    rm -f "$work/out.tam" "$work/cut"
done
