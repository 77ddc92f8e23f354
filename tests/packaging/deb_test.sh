#!/usr/bin/env bash
# Builds the two Debian packages from a build folder: lintian finds no error or warning in them;
# orbanex-crop alone needs no Qt; installed into a scratch root (a dpkg database of its own), the
# window needs orbanex-crop and both leave nothing when removed; the files, the desktop entry and
# the dependencies are checked, and the unpacked program, started from an empty folder under Xvfb,
# finds the installed manual with Help > Program Help.
set -euo pipefail
own_display=$(cd "$(dirname "$0")" && pwd)/../app/on-own-display
build=$1

for tool in cpack dpkg dpkg-deb lintian desktop-file-validate Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "package test needs $tool, which is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
crop=$(ls "$work"/out/orbanex-crop_*.deb)
window=$(ls "$work"/out/orbanex_*.deb)

# Infos (a .comment section left by the compiler) are not faults; errors and warnings are.
findings=$(lintian -EvIL +pedantic --allow-root "$crop" "$window" 2>&1 | grep -E '^(E|W):' || true)
[ -z "$findings" ] || fail "lintian: $findings"

for deb in "$crop" "$window"; do
    dpkg-deb -x "$deb" "$work/root"
done
crop_files=$(dpkg-deb -c "$crop")
window_files=$(dpkg-deb -c "$window")
for file in usr/bin/orbanex-crop usr/share/man/man1/orbanex-crop.1.gz \
    usr/share/bash-completion/completions/orbanex-crop usr/share/doc/orbanex-crop/copyright \
    usr/share/doc/orbanex-crop/changelog.gz usr/share/doc/orbanex-crop/THIRD-PARTY-NOTICES; do
    grep -q " ./$file$" <<<"$crop_files" || fail "orbanex-crop lacks $file"
done
for file in usr/bin/orbanex usr/share/man/man1/orbanex.1.gz usr/share/orbanex/Orbanexhelp.chm \
    usr/share/applications/orbanex.desktop usr/share/icons/hicolor/64x64/apps/orbanex.png \
    usr/share/icons/hicolor/scalable/apps/orbanex.svg usr/share/doc/orbanex/copyright \
    usr/share/doc/orbanex/changelog.gz; do
    grep -q " ./$file$" <<<"$window_files" || fail "orbanex lacks $file"
done
desktop-file-validate "$work/root/usr/share/applications/orbanex.desktop" || fail "desktop entry is not valid"
crop_manual=$(zcat "$work/root/usr/share/man/man1/orbanex-crop.1.gz")
for section in EXAMPLES "EXIT STATUS" FILES "SEE ALSO"; do
    grep -q "^\.SH \"\?$section" <<<"$crop_manual" || fail "orbanex-crop's manual page lacks $section"
done

crop_depends=$(dpkg-deb -f "$crop" Depends)
depends=$(dpkg-deb -f "$window" Depends)
if grep -q qt6 <<<"$crop_depends"; then fail "orbanex-crop needs Qt: $crop_depends"; fi
for library in orbanex-crop libqt6widgets6 libchm1; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# A scratch root with a dpkg database of its own; the system's libraries are not in it, so only
# this pair's own dependency is checked.
scratch=$work/scratch
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status" "$scratch/var/lib/dpkg/available"
in_scratch() { dpkg --root="$scratch" --force-not-root --force-script-chrootless "$@"; }
ignore_system=--force-depends
alone=$(in_scratch "$ignore_system" -i "$window" 2>&1 || true)
grep -q "depends on orbanex-crop (= " <<<"$alone" || fail "the window does not need orbanex-crop: $alone"
in_scratch "$ignore_system" -r orbanex >/dev/null 2>&1 || fail "the window alone did not remove"
in_scratch "$ignore_system" -i "$crop" >/dev/null 2>&1 || fail "orbanex-crop did not install"
in_scratch "$ignore_system" -i "$window" >/dev/null 2>&1 || fail "the window did not install"
[ -x "$scratch/usr/bin/orbanex" ] && [ -x "$scratch/usr/bin/orbanex-crop" ] || fail "not installed"
in_scratch -r orbanex-crop >/dev/null 2>&1 && fail "orbanex-crop was removed under the window"
in_scratch "$ignore_system" -r orbanex orbanex-crop >/dev/null 2>&1 || fail "the pair did not remove"
left=$(find "$scratch" -path "$scratch/var" -prune -o -type f -print | head -n 3)
[ -z "$left" ] || fail "removal left $left"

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

echo "package test passed: $(basename "$crop") ($crop_depends), $(basename "$window") ($depends)"
