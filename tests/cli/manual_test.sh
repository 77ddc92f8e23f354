#!/usr/bin/env bash
# The manual's command-line page names every option orbanex-crop --help lists, and no other.
#   manual_test.sh COMMANDLINE_PAGE ORBANEX_CROP
set -euo pipefail
page=$1
program=$2
listed=$("$program" --help | grep -E '^  -' | sed -E 's/^  //; s/  .*//' | grep -oE -- '--[a-z-]+' |
    grep -- '^--' | sort -u | tr '\n' ' ')
named=$(grep -oE '<code>--[a-z-]+' "$page" | sed 's/<code>//' | sort -u | tr '\n' ' ')
if [ "$named" != "$listed" ]; then
    echo "manual test: the page names: $named" >&2
    echo "manual test: --help lists:   $listed" >&2
    exit 1
fi
