#!/usr/bin/env bash
# Builds TovStudio with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
scripts/configure.sh build-test -DCMAKE_BUILD_TYPE=Debug -DTOV_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-O1
cd build-test
# Each program runs its tests in a random order (the seed is in its output), so that a test
# that depends on another's leftovers fails here.
GTEST_SHUFFLE=1 ctest --output-on-failure -j"$(nproc)" "$@"
