#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# Starts Sorafumi on a display of its own (Xvfb) with a session bus of its
# own, with its accessibility always on, and lets accessibility_bus.py read
# the main window through the accessibility bus as a screen reader would.
# Exits 77 (skipped) where Xvfb, dbus-run-session or pyatspi is missing.
#   accessibility_bus.sh <sorafumi program>
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3  # pyatspi comes with the system's Python

command -v Xvfb >/dev/null && command -v dbus-run-session >/dev/null || { echo "no Xvfb or dbus-run-session"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "no pyatspi"; exit 77; }

scratch=$(mktemp -d)
display_pid=
stop() {
    [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
display_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start: $(cat "$scratch/xvfb.log")"; exit 77; }

mkdir -p "$scratch/config" "$scratch/data" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"
export DISPLAY=:$(head -n 1 "$scratch/display")
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime
cd "$scratch/work"

# The session bus starts the accessibility bus when it is first asked for it.
dbus-run-session -- bash -c '
    "$1" >"$3/program.log" 2>&1 &
    program_pid=$!
    timeout 60 "$2" "$4"
    status=$?
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    exit $status
' checker "$program" "$python" "$scratch" "$here/accessibility_bus.py" 2>"$scratch/bus.log"
status=$?
[ "$status" -eq 0 ] || { echo "--- the program said:"; cat "$scratch/program.log"; }
exit "$status"
