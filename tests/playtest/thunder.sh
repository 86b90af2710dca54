#!/usr/bin/env bash
# Runs thunder.play on a data folder of its own, then checks that every cast hurt a monster: in each pair
# of `actors` answers around a cast (the one before the tap and the one after), some monster of the first
# has less health in the second, or has fallen. Arguments: the driver, run_script.sh, the script.
set -u
driver="$1"
runner="$2"
script="$3"
shots="${PLAYTEST_SHOTS:-/tmp}"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_DATA_HOME="$home" "$runner" "$driver" "$script" || exit 1

# "identify hp" of every monster in one answer.
monsters() {
    grep -o '"kind":"monster","id":[0-9]*,"identify":[0-9]*,"position":\[[^]]*\],"hp":[0-9.]*' |
        sed -E 's/.*"identify":([0-9]+).*"hp":([0-9.]+)/\1 \2/'
}
mapfile -t snapshots < <(grep '^ok \[{"kind":"hero"' "$shots/$(basename "$script" .play).answers.txt")
status=0
for cast in bolt ball cloud; do
    case $cast in bolt) i=0 ;; ball) i=2 ;; cloud) i=4 ;; esac
    before=$(printf '%s\n' "${snapshots[$i]:-}" | monsters)
    after=$(printf '%s\n' "${snapshots[$((i + 1))]:-}" | monsters)
    # Less health, or gone: a monster that fell to the blow has left the list.
    hurt=$(awk 'NR == FNR { if (NF) hp[$1] = $2; next }
                NF { seen[$1] = 1; if (($1 in hp) && $2 < hp[$1]) n++ }
                END { for (id in hp) if (!(id in seen)) n++; print n + 0 }' \
        <(printf '%s\n' "$before") <(printf '%s\n' "$after"))
    echo "$cast: $hurt monster(s) hurt"
    [ "$hurt" -gt 0 ] || { echo "  the $cast hurt no monster"; status=1; }
done
exit $status
