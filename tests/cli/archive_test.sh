#!/usr/bin/env bash
# GNU parallel over 200 synthetic passes, two jobs at a time, a run a pass or (-X) the passes
# shared out between runs, makes exactly the crops and the report one serial orbanex-crop run
# makes: level-1b passes with their places, a fifth of them
# with a station's noise at both ends, many missing the region.
#   archive_test.sh ORBANEX_CROP SYNTHETIC_PASS
set -euo pipefail
crop=$1
make=$2
fail() { echo "archive test: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel (Debian package parallel) is not installed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# parallel keeps what it learns in ~/.parallel.
export HOME=$work/home
mkdir -p "$HOME" "$work/archive" "$work/serial" "$work/parallel"

cd "$work/archive"
for i in $(seq 1 200); do
    args=(--places --latitude $((50 + i % 12)) --longitude $(((i * 37) % 120 - 60)))
    if [ $((i % 5)) -eq 0 ]; then
        args+=(--noisy 3)
    fi
    "$make" "$(printf 'pass%03d.l1b' "$i")" 40 "${args[@]}"
done
region=(--region 54,-20,56,40 --margin 1)

set +e
"$crop" --quiet "${region[@]}" --output-dir ../serial ./*.l1b 2>../serial.err
serial=$?
parallel --will-cite -j 2 "$crop" --quiet "${region[@]}" --output-dir ../parallel {} ::: ./*.l1b \
    2>../parallel.err
parallel_failed=$?
mkdir ../shared
parallel --will-cite -j 2 -X "$crop" --quiet "${region[@]}" --output-dir ../shared ::: ./*.l1b \
    2>../shared.err
shared_failed=$?
set -e
"$crop" --info --json "${region[@]}" ./*.l1b >../serial.jsonl
parallel --will-cite -j 2 -k "$crop" --info --json "${region[@]}" {} ::: ./*.l1b >../parallel.jsonl
parallel --will-cite -j 2 -k -X "$crop" --info --json "${region[@]}" ::: ./*.l1b >../shared.jsonl

cd "$work"
missed=$(grep -c '"region_start":null' serial.jsonl || true)
kept=$(ls serial | wc -l)
[ "$kept" -gt 20 ] && [ "$missed" -gt 20 ] || fail "$kept crops and $missed passes missed: no test"
[ $((kept + missed)) -eq 200 ] || fail "$kept crops and $missed misses of 200 passes"
# A pass the region misses is reported, and is no failure: every run succeeds.
[ "$serial" -eq 0 ] || fail "the serial run exited with $serial"
[ "$parallel_failed" -eq 0 ] || fail "parallel counted $parallel_failed failed"
[ "$shared_failed" -eq 0 ] || fail "parallel -X counted $shared_failed failed"
for form in parallel shared; do
    diff -r serial $form >/dev/null || fail "the crops of $form differ: $(diff -rq serial $form | head -n 3)"
    cmp -s serial.jsonl $form.jsonl || fail "the reports of $form differ: $(diff serial.jsonl $form.jsonl | head -n 3)"
    cmp -s <(sort serial.err) <(sort $form.err) || fail "the errors of $form differ: $(diff <(sort serial.err) <(sort $form.err) | head -n 3)"
done
echo "archive: $kept crops and $missed passes missing the region, the same from parallel -j 2, a run a pass and -X, as from one run"
