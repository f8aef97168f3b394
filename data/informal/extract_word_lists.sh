#!/usr/bin/env bash
# Writes the two Tamil word lists the informal model is built with, one word a line:
#   OUT_DIR/tesseract.txt  the dictionary of Debian's tesseract-ocr-tam (combine_tessdata -u,
#                          then dawg2wordlist, both from tesseract-ocr)
#   OUT_DIR/aspell.txt     Debian's aspell-ta (aspell dump master)
# A list whose package is not installed is written empty, with a warning: the model is then
# built from what there is. Usage: extract_word_lists.sh OUT_DIR
set -euo pipefail
out="$1"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

traineddata=""
for dir in /usr/share/tesseract-ocr/*/tessdata /usr/share/tesseract-ocr/tessdata; do
    [ -f "$dir/tam.traineddata" ] && traineddata="$dir/tam.traineddata" && break
done
if [ -n "$traineddata" ] && command -v combine_tessdata >/dev/null && command -v dawg2wordlist >/dev/null; then
    cp "$traineddata" "$work/tam.traineddata"
    combine_tessdata -u "$work/tam.traineddata" "$work/tam." >/dev/null 2>&1
    dawg2wordlist "$work/tam.lstm-unicharset" "$work/tam.lstm-word-dawg" "$work/tesseract.txt" >/dev/null 2>&1
    LC_ALL=C sort -u "$work/tesseract.txt" > "$out/tesseract.txt.new"
else
    echo "extract_word_lists.sh: tesseract-ocr-tam or tesseract-ocr is missing (scripts/ensure_tools.sh build installs them); its word list is left out" >&2
    : > "$out/tesseract.txt.new"
fi
if command -v aspell >/dev/null && aspell --encoding=utf-8 -l ta dump master > "$work/aspell.txt" 2>/dev/null; then
    LC_ALL=C sort -u "$work/aspell.txt" > "$out/aspell.txt.new"
else
    echo "extract_word_lists.sh: aspell-ta is missing (scripts/ensure_tools.sh build installs it); its word list is left out" >&2
    : > "$out/aspell.txt.new"
fi
mv "$out/tesseract.txt.new" "$out/tesseract.txt"
mv "$out/aspell.txt.new" "$out/aspell.txt"
