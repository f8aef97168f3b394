#!/usr/bin/env bash
# Makes the informal model again from the same inputs and checks it is the same bytes as the
# build's. Usage: check_reproducible.sh GENERATOR TRAIN.tsv TESSERACT_WORDS ASPELL_WORDS MODEL
set -euo pipefail
generator="$1" train="$2" tesseract="$3" aspell="$4" model="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$generator" "$train" "$tesseract" "$aspell" "$work/again.model" 2>/dev/null
if cmp -s "$model" "$work/again.model"; then
    echo "1 passed, 0 failed: the model made again is the same $(stat -c %s "$model") bytes"
else
    echo "0 passed, 1 failed: the model made again differs from $model" >&2
    exit 1
fi
