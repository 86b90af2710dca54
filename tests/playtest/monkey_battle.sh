#!/usr/bin/env bash
# Runs monkey_battle.play on three seeds, each on a data folder of its own, and fails when a run fails,
# crashes or logs an error. Each seed's log is $PLAYTEST_SHOTS/monkey/seed-N/playtest.log.
# Arguments: the driver, run_script.sh, the script.
set -u
driver="$1"
runner="$2"
script="$3"
root="${PLAYTEST_SHOTS:-/tmp}/monkey"
status=0
for seed in 1 2 3; do
    shots="$root/seed-$seed"
    mkdir -p "$shots"
    home=$(mktemp -d)
    echo "=== seed $seed"
    XDG_DATA_HOME="$home" PLAYTEST_SHOTS="$shots" "$runner" "$driver" "$script" --seed "$seed" || status=1
    rm -rf "$home"
    if grep -E '^\[error\]|runtime error:|ERROR: (Address|Leak)Sanitizer' "$shots/playtest.log"; then
        echo "seed $seed logged errors or sanitizer reports"
        status=1
    fi
done
exit $status
