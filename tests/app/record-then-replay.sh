#!/bin/sh
# Records two levels of the novice bot (late, imprecise: a player's hand), replays the recording with no
# bot, and compares the events files byte for byte. A damaged recording, and one replayed on other
# content, are refused with one line and status 2.
# Usage: record-then-replay.sh EXECUTABLE CONTENT_DIR WORK_DIR
set -eu
exe=$1 content=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$exe" --headless --autoplay=novice --levels 2 --content "$content" --data-dir "$work/data-recorded" \
    --events "$work/recorded.jsonl" --record "$work/tape.jsonl" >"$work/recorded.log" 2>&1
"$exe" --headless --levels 2 --content "$content" --data-dir "$work/data-replayed" \
    --events "$work/replayed.jsonl" --replay "$work/tape.jsonl" >"$work/replayed.log" 2>&1
test -s "$work/recorded.jsonl"
grep -q '"touches"' "$work/tape.jsonl"
cmp "$work/recorded.jsonl" "$work/replayed.jsonl"

refused() { # recording content-dir expected-words
    status=0
    "$exe" --headless --content "$2" --data-dir "$work/data-refused" --replay "$1" >"$work/refused.log" 2>&1 ||
        status=$?
    test "$status" -eq 2
    test "$(wc -l <"$work/refused.log")" -eq 1
    grep -q "$3" "$work/refused.log"
}
head -n 40 "$work/tape.jsonl" >"$work/damaged.jsonl"
printf '{"dt":0.016,"touches":[{"id":0,"x":1\n' >>"$work/damaged.jsonl"
refused "$work/damaged.jsonl" "$content" "is damaged: line 41"
mkdir -p "$work/other-content" && cp -R "$content/." "$work/other-content/"
printf '\n' >>"$work/other-content/defs/$(ls "$work/other-content/defs" | head -n 1)"
refused "$work/tape.jsonl" "$work/other-content" "made with other content"
