#!/usr/bin/env bash
# Builds TovStudio with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
scripts/configure.sh build-test -DCMAKE_BUILD_TYPE=Debug -DTOV_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-O1
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
