#!/usr/bin/env bash
# Builds TovStudio (Release) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF -DTOV_BENCH=OFF
exec build/bin/TovStudio
