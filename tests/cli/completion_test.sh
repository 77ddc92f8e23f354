#!/usr/bin/env bash
# The bash completion offers every option orbanex-crop --help lists and no other, the values of
# --channel, the spacecraft of --clock-offset and --attitude, folders after --output-dir, and file names (spaces and all) for the FILE arguments.
#   completion_test.sh COMPLETION_FILE ORBANEX_CROP
set -euo pipefail
completion=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "completion test: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$completion"
complete -p orbanex-crop >/dev/null || fail "no completion is registered for orbanex-crop"

# The completions for a command line whose last word is being typed.
completions() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _orbanex_crop
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

offered=$(completions orbanex-crop -)
# Each option line's first column, "-q, --quiet" or "--start LINE".
listed=$("$program" --help | grep -E '^  -' | sed -E 's/^  //; s/  .*//' |
    grep -oE -- '(^| )-{1,2}[a-z][a-z-]*' | tr -d ' ' | sort | tr '\n' ' ')
[ "$offered" = "$listed" ] || fail "options offered: $offered; --help lists: $listed"

cd "$work"
mkdir "sub folder" archive
touch a.hrp "b pass.hpt" archive/c.l1b
[ "$(completions orbanex-crop --q)" = "--quicklook --quiet " ] || fail "--q: $(completions orbanex-crop --q)"
[ "$(completions orbanex-crop --channel '')" = "1 2 3 4 5 rgb " ] || fail "--channel"
[ "$(completions orbanex-crop --attitude N)" = "NOAA-15= NOAA-16= NOAA-17= NOAA-18= NOAA-19= " ] || fail "--attitude N: $(completions orbanex-crop --attitude N)"
[ "$(completions orbanex-crop --output-dir s)" = "sub folder " ] || fail "--output-dir s: $(completions orbanex-crop --output-dir s)"
[ "$(completions orbanex-crop --start 5 b)" = "b pass.hpt " ] || fail "b: $(completions orbanex-crop --start 5 b)"
[ "$(completions orbanex-crop archive/)" = "archive/c.l1b " ] || fail "archive/: $(completions orbanex-crop archive/)"
[ "$(completions orbanex-crop --start '')" = " " ] || fail "--start offers $(completions orbanex-crop --start '')"
[ "$(completions orbanex-crop -- -)" = " " ] || fail "after --, names only: $(completions orbanex-crop -- -)"
echo "completion offers: $offered"
