#!/usr/bin/env bash
# Starts the real program in a real X server, opens File > Exit with the mouse and keyboard, and
# checks that it ended and wrote its settings file in its start folder.
set -euo pipefail
own_display=$(cd "$(dirname "$0")" && pwd)/on-own-display
program=$1

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "smoke test needs $tool, which is not installed" >&2; exit 1; }
done

start=$(mktemp -d)
trap 'rm -rf "$start"' EXIT
cd "$start"

"$own_display" 1024x768x24 bash -c '
    "$0" &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^Orbanex$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no Orbanex window appeared" >&2; kill $pid; exit 1; }
    # The File menu sits at the left of the menu bar; E&xit is its only command.
    xdotool mousemove --window "$window" 20 10 click 1
    sleep 1
    xdotool key x
    for _ in $(seq 50); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then echo "File > Exit did not end the program" >&2; kill $pid; exit 1; fi
    wait $pid
' "$program"

[ -f orbanex.cfg ] || { echo "no settings file was written" >&2; exit 1; }
first_line=$(head -n 1 orbanex.cfg | tr -d '\r')
[ "$first_line" = "$start/" ] || { echo "settings name '$first_line', not '$start/'" >&2; exit 1; }
echo "smoke test passed: window shown, File > Exit saved $(wc -l < orbanex.cfg) lines"
