#!/usr/bin/env bash
# Installs what building and testing Atrel needs when the machine lacks it (Debian packages).
# Usage: scripts/ensure_tools.sh build|test (build also brings what the programs need to run)
set -euo pipefail

# One row per package: the package, then the shell test that says it is already there.
build_needs=(
    "cmake|command -v cmake"
    "ninja-build|command -v ninja"
    "g++|command -v g++"
    "pkg-config|command -v pkg-config"
    "libpango1.0-dev|[ -e /usr/include/pango-1.0/pango/pangocairo.h ]"
    "libcairo2-dev|[ -e /usr/include/cairo/cairo-pdf.h ]"
    "libfontconfig-dev|[ -e /usr/include/fontconfig/fontconfig.h ]"
    "fonts-noto-core|[ -e /usr/share/fonts/truetype/noto/NotoSansTamil-Regular.ttf ]"
    "cups-client|command -v lp"
    "libicu-dev|[ -e /usr/include/unicode/translit.h ]"
    "tesseract-ocr|command -v combine_tessdata && command -v dawg2wordlist"
    "tesseract-ocr-tam|ls /usr/share/tesseract-ocr/*/tessdata/tam.traineddata"
    "aspell|command -v aspell"
    "aspell-ta|[ -e /usr/lib/aspell/ta.rws ] || [ -e /var/lib/aspell/ta.rws ]"
)
# What the built programs need at run time beyond their libraries: the editor's Tamil view
# reads the Tamil word list through aspell (t.exe reads its own, informal.model, which the
# build makes from the word-list packages above).
run_needs=(
    "aspell|command -v aspell"
    "aspell-ta|[ -e /usr/lib/aspell/ta.rws ] || [ -e /var/lib/aspell/ta.rws ]"
)
test_needs=(
    "tmux|command -v tmux"
    "procps|command -v pkill"
    "libgtest-dev|[ -e /usr/include/gtest/gtest.h ]"
    "libgmock-dev|[ -e /usr/include/gmock/gmock.h ]"
    "libbenchmark-dev|[ -e /usr/include/benchmark/benchmark.h ]"
    "iso-codes|[ -e /usr/share/locale/ta/LC_MESSAGES/iso_639-3.mo ]"
    "cups-daemon|[ -x /usr/sbin/cupsd ]"
    "poppler-utils|command -v pdfinfo"
    "libvterm-dev|[ -e /usr/include/vterm.h ]"
    "python3|command -v python3"
    "xterm|command -v xterm"
    "xvfb|command -v Xvfb"
    "xdotool|command -v xdotool"
    "bsdutils|command -v script"
    "dpkg-dev|command -v dpkg-shlibdeps"
    "file|command -v file"
)

rows=("${build_needs[@]}" "${run_needs[@]}")
[ "${1:-build}" = test ] && rows+=("${test_needs[@]}")

missing=()
for row in "${rows[@]}"; do
    pkg="${row%%|*}"
    check="${row#*|}"
    # A package can stand in more than one table: ask for it once.
    case " ${missing[*]} " in *" $pkg "*) continue ;; esac
    bash -c "$check" >/dev/null 2>&1 || missing+=("$pkg")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Installing these packages needs root, and sudo is not installed: run" >&2
            echo "  apt-get install ${missing[*]}" >&2
            echo "as root, then run this command again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    # sudo clears the environment, so the variable goes to apt-get through env.
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
