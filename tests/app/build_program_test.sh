#!/usr/bin/env bash
# The README's first command builds, in a fresh folder, a program whose help is found and that
# installs: scripts/build-program (what scripts/run builds), then cmake --install into a scratch
# prefix, from which the manual and orbanex-crop are where the program and the shell look.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "build test: $*" >&2; exit 1; }

"$root/scripts/build-program" "$work/build" >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; fail "scripts/build-program failed"; }
[ -f "$work/build/app/Orbanexhelp.chm" ] || fail "the help file is not beside the program"
cmake --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed after the build"; }
for file in bin/orbanex bin/orbanex-crop share/orbanex/Orbanexhelp.chm \
    share/man/man1/orbanex-crop.1.gz share/man/man1/orbanex.1.gz \
    share/bash-completion/completions/orbanex-crop share/applications/orbanex.desktop \
    share/doc/orbanex-crop/copyright share/doc/orbanex/changelog.gz; do
    [ -f "$work/prefix/$file" ] || fail "$file was not installed"
done
"$work/prefix/bin/orbanex-crop" --version | grep -q "^orbanex-crop " || fail "orbanex-crop does not run"
echo "built and installed: $(cd "$work/prefix" && find . -type f | sort | tr '\n' ' ')"
