#!/usr/bin/env bash
# felt-database.sh <bench_OpenProject> [benchmark options...]: the database window's rows of
# bench_OpenProject on a real display (Xvfb with openbox, the xcb platform), as a user feels
# them: each opening and each tab counts until the window is on the screen and the X server has
# drawn it. Without options: the window's openings and its first visits of every tab.
set -euo pipefail
source "$(dirname "$0")/idle-session.sh"
bench=$1
shift
if [ $# -eq 0 ]; then
    set -- --benchmark_filter='^DataBase(Window|Tab)'
fi
idle_display
trap idle_stop EXIT
QT_QPA_PLATFORM=xcb "$bench" "$@"
