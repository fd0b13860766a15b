#!/bin/sh
# Plays three levels with the bot from one seed, twice at once, and once more with the executable of
# the other build type when it is at least as new: every events file must be the same byte for byte.
# Usage: same-seed-same-events.sh EXECUTABLE CONTENT_DIR WORK_DIR [OTHER_EXECUTABLE]
set -eu
exe=$1 content=$2 work=$3 other=${4:-}
rm -rf "$work" && mkdir -p "$work"
play() { # executable name
    "$1" --seed 7 --headless --autoplay --levels 3 --content "$content" --data-dir "$work/data-$2" \
        --events "$work/$2.jsonl" >"$work/$2.log" 2>&1
}
play "$exe" first & first=$!
play "$exe" second & second=$!
wait $first && wait $second
test -s "$work/first.jsonl"
cmp "$work/first.jsonl" "$work/second.jsonl"
if [ -n "$other" ] && [ -x "$other" ] && [ ! "$other" -ot "$exe" ]; then
    play "$other" other
    cmp "$work/first.jsonl" "$work/other.jsonl"
    echo "the other build plays the same game"
fi
