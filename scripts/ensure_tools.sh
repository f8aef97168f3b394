#!/usr/bin/env bash
# Installs what building and testing Atrel needs when the machine lacks it (Debian packages).
# Usage: scripts/ensure_tools.sh build|test
set -euo pipefail

need=(cmake ninja-build g++)
if [ "${1:-build}" = test ]; then
    need+=(tmux procps libgtest-dev libgmock-dev libbenchmark-dev)
fi

missing=()
for pkg in "${need[@]}"; do
    case "$pkg" in
        cmake) command -v cmake >/dev/null || missing+=("$pkg") ;;
        ninja-build) command -v ninja >/dev/null || missing+=("$pkg") ;;
        g++) command -v g++ >/dev/null || missing+=("$pkg") ;;
        tmux) command -v tmux >/dev/null || missing+=("$pkg") ;;
        procps) command -v pkill >/dev/null || missing+=("$pkg") ;;
        libgtest-dev) [ -e /usr/include/gtest/gtest.h ] || missing+=("$pkg") ;;
        libgmock-dev) [ -e /usr/include/gmock/gmock.h ] || missing+=("$pkg") ;;
        libbenchmark-dev) [ -e /usr/include/benchmark/benchmark.h ] || missing+=("$pkg") ;;
    esac
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
