#!/usr/bin/env bash
# t.exe's informal scheme against the default scheme on the same 8 MB of informal romanised
# text (the dev split's romanisations, in lines of ten words with CR LF), and the peak
# resident memory of each run. Usage: bench/t_exe_informal_bench.sh [BUILD_DIR] (default: build).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
t_exe="$build/t.exe"
[ -x "$t_exe" ] || { echo "no $t_exe: build first (ninja -C $build)" >&2; exit 1; }
[ -f "$build/informal.model" ] || { echo "no $build/informal.model: build first" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
input="$work/input.txt"
cut -f2 "$root/data/informal/dakshina-ta/ta.translit.sampled.dev.tsv" |
    awk '{ printf "%s%s", $0, (NR % 10 == 0) ? ".\r\n" : " " }' > "$work/words.txt"
target=$((8 * 1024 * 1024))
cp "$work/words.txt" "$input"
while [ "$(stat -c %s "$input")" -lt "$target" ]; do cat "$input" "$input" > "$work/twice" && mv "$work/twice" "$input"; done
head -c "$target" "$input" > "$work/cut" && mv "$work/cut" "$input"

# The best of five runs of t.exe with the given scheme, in milliseconds, and the largest
# peak resident size of those runs, in MB.
python3 - "$t_exe" "$input" <<'PY'
import resource, subprocess, sys, time
t_exe, path = sys.argv[1], sys.argv[2]
results = {}
for scheme in ("default", "informal"):
    best, peak = None, 0
    for _ in range(5):
        with open(path, "rb") as src:
            start = time.perf_counter()
            proc = subprocess.run([t_exe, "--scheme", scheme, "-", "-"], stdin=src,
                                  stdout=subprocess.DEVNULL)
            elapsed = time.perf_counter() - start
        if proc.returncode != 0:
            sys.exit(f"t.exe --scheme {scheme} failed with {proc.returncode}")
        best = elapsed if best is None else min(best, elapsed)
        # ru_maxrss of the children is the largest any of them reached (kB).
        peak = max(peak, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
    results[scheme] = (best, peak)
    print(f"--scheme {scheme:9s} {best * 1000:8.1f} ms, peak resident {peak / 1024:6.1f} MB")
ratio = results["informal"][0] / results["default"][0]
print(f"input: {8 * 1024 * 1024} bytes; informal / default: {ratio:.1f} (memory goal: under 100 MB)")
PY
