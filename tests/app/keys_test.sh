#!/usr/bin/env bash
# The window driven by keys alone, pressed through a real X server with the focus where a user
# leaves it: Down moves on past a file the program refuses, Enter in the file list crops, and Esc
# in the quick look cancels the crop the main window runs.
set -euo pipefail
own_display=$(cd "$(dirname "$0")" && pwd)/on-own-display
program=$1

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "keys test needs $tool, which is not installed" >&2; exit 1; }
done

start=$(mktemp -d)
trap 'rm -rf "$start"' EXIT
cd "$start"
record=15872
head -c $((record * 800)) /dev/zero >a.hrp
head -c $record /dev/zero >b.hrp # a header and no line: refused
head -c $((record * 800)) /dev/zero >c.hrp
# 6 GiB with no blocks of its own: a crop of it runs some seconds, long enough to cancel.
truncate -s $((record * 405900)) d.hrp

"$own_display" 1280x1024x24 bash -c '
    set -u
    fail() { echo "$1" >&2; kill $pid 2>/dev/null; exit 1; }
    # What a window manager does when a window is clicked or a box closes; this X server has none.
    # Qt takes the focus change in a moment after the X server has made it.
    focus() { xdotool windowfocus --sync "$1"; sleep 0.5; }
    # The windows titled Orbanex: the main window, and a box above it.
    shown() { xdotool search --onlyvisible --name "^Orbanex\$" 2>/dev/null | wc -l; }
    waitfor() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }
    "$0" &
    pid=$!
    waitfor "main=\$(xdotool search --onlyvisible --name \"^Orbanex\$\" 2>/dev/null | head -n 1) && [ -n \"\$main\" ]" ||
        fail "no Orbanex window appeared"
    # A click on the first name of the file list, which takes the focus there.
    xdotool mousemove --window "$main" 300 40 click 1
    waitfor "[ \"\$(xdotool getwindowfocus)\" = \"$main\" ]" || fail "the click gave the window no focus"
    # b.hrp is refused in a box; Enter closes it. Enter then crops nothing, as the highlighted
    # b.hrp is not the a.hrp the bars hold, and the next Down goes on to c.hrp.
    xdotool key Down
    waitfor "[ \$(shown) -eq 2 ]" || fail "b.hrp was not refused"
    xdotool key Return
    waitfor "[ \$(shown) -eq 1 ]" || fail "the box did not close"
    focus "$main"
    xdotool key Return Down Return
    waitfor "ls c-1-799-crop.hrp >/dev/null 2>&1" || fail "Down then Enter did not crop c.hrp: $(ls)"
    [ "$(ls ./*-crop.hrp)" = "./c-1-799-crop.hrp" ] || fail "crops other than c.hrp: $(ls)"

    # d.hrp, and its quick look beside the window; Enter in the main window crops, Esc in the
    # quick look cancels.
    xdotool key Down ctrl+l
    waitfor "look=\$(xdotool search --onlyvisible --name \"^Orbanex - Quick look\" 2>/dev/null | head -n 1) && [ -n \"\$look\" ]" ||
        fail "Ctrl+L opened no quick look"
    before=$(ls -a | wc -l)
    # The crop writes through a file open for writing in this folder, named only once complete.
    writing() { ls -l /proc/$pid/fd 2>/dev/null | grep "^l-w" | grep -q "$PWD/"; }
    focus "$main"
    xdotool key Return
    waitfor writing || fail "Enter started no crop of d.hrp"
    focus "$look"
    xdotool key Escape
    waitfor "! writing" || fail "Esc in the quick look did not stop the crop"
    [ "$(ls -a | wc -l)" -eq "$before" ] || fail "the cancelled crop left $(ls)"
    kill -0 $pid 2>/dev/null || fail "the program ended"
    kill $pid
    wait $pid 2>/dev/null || true
' "$program"
echo "keys test passed: Down past a refused file, Enter crops, Esc in the quick look cancels"
