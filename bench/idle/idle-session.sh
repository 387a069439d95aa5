#!/usr/bin/env bash
# What the editor costs at rest on a real display: Xvfb with openbox, the editor with settings,
# projects and its single-instance lock in a folder of its own. Source this file, then
#   idle_start <editor>      display :$IDLE_DISPLAY, its window manager and the editor
#   idle_display             display :$IDLE_DISPLAY and its window manager alone
#   idle_measure <label>     the editor's user + system time (every thread) over $IDLE_SECONDS,
#                            printed in % of one core
#   idle_key <keys...>       keys to the focused window (xdotool key)
#   idle_click <x> <y>       a left click at screen pixel (X, Y)
#   idle_shot <file.png>     a screenshot of the whole display
#   idle_stop                ends what idle_start started
# The first start with an empty $IDLE_HOME shows the editor without a project: make one with
# "Nouveau projet" (idle_click on its tool button, idle_key Return); later starts reopen it.
# bench/idle/walk-database.sh measures every tab of the database window this way.
IDLE_DISPLAY=${IDLE_DISPLAY:-77}
IDLE_HOME=${IDLE_HOME:-/tmp/tov-idle-home}
IDLE_SECONDS=${IDLE_SECONDS:-60}
export DISPLAY=:$IDLE_DISPLAY

idle_display() {
    Xvfb ":$IDLE_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    IDLE_XVFB=$!
    sleep 1
    openbox >/dev/null 2>&1 &
    IDLE_WM=$!
    sleep 1
}

idle_start() {
    mkdir -p "$IDLE_HOME/tmp"
    idle_display
    HOME=$IDLE_HOME XDG_CONFIG_HOME=$IDLE_HOME/.config TMPDIR=$IDLE_HOME/tmp "$1" >"$IDLE_HOME/editor.log" 2>&1 &
    IDLE_EDITOR=$!
    sleep 5
}

idle_ticks() { awk '{print $14 + $15}' "/proc/$IDLE_EDITOR/stat"; }

idle_measure() {
    sleep 3  # the last action's repaints
    local before after
    before=$(idle_ticks)
    sleep "$IDLE_SECONDS"
    after=$(idle_ticks)
    awk -v label="$1" -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v seconds="$IDLE_SECONDS" \
        'BEGIN { printf "%-40s %6.2f %%\n", label, 100 * ticks / hz / seconds }'
}

idle_key() { xdotool key "$@"; sleep 1; }
idle_click() { xdotool mousemove "$1" "$2" click 1; sleep 1; }
idle_shot() { import -window root "$1"; }

idle_stop() {
    kill ${IDLE_EDITOR:-} "$IDLE_WM" "$IDLE_XVFB" 2>/dev/null || true
    wait ${IDLE_EDITOR:-} "$IDLE_WM" "$IDLE_XVFB" 2>/dev/null || true
}
