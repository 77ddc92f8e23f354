#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch root, checks its files,
# desktop entry and dependencies, and starts the unpacked program from an empty folder under Xvfb
# to see that Help > Program Help finds the installed manual.
set -euo pipefail
own_display=$(cd "$(dirname "$0")" && pwd)/../app/on-own-display
build=$1

for tool in cpack dpkg-deb desktop-file-validate Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "package test needs $tool, which is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"

for file in usr/bin/orbanex usr/bin/orbanex-crop usr/share/man/man1/orbanex-crop.1 \
    usr/share/orbanex/Orbanexhelp.chm usr/share/bash-completion/completions/orbanex-crop \
    usr/share/applications/orbanex.desktop usr/share/icons/hicolor/64x64/apps/orbanex.png \
    usr/share/icons/hicolor/scalable/apps/orbanex.svg; do
    [ -f "$work/root/$file" ] || fail "$file is missing"
done
desktop-file-validate "$work/root/usr/share/applications/orbanex.desktop" || fail "desktop entry is not valid"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libchm1; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$own_display" 1024x768x24 bash -c '
    "$0" &
    pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^Orbanex$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no Orbanex window appeared" >&2; exit 1; }
    # Help is the third menu, after File and View; Program Help its second command.
    xdotool mousemove --window "$window" 200 10 click 1
    sleep 1
    xdotool key Down Down Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^Orbanex Help$" >/dev/null 2>&1 && exit 0
        sleep 0.1
    done
    echo "the installed program did not show its manual" >&2
    exit 1
' "$work/root/usr/bin/orbanex"

echo "package test passed: $(basename "$deb"), Depends: $depends"
