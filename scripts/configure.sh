#!/usr/bin/env bash
# configure.sh <build folder> <cmake arguments...>: configures once, through ccache.
set -euo pipefail
build=$1; shift
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
export CCACHE_BASEDIR="$(pwd)"
# A clone in another folder hits the same cache entries.
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
fi
cmake --build "$build" -j"$(nproc)"
