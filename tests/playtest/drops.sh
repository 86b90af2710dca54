#!/usr/bin/env bash
# Plays chapter 1 to its result window on a save that lets the hero fight (drops.play), then starts the game
# again on that save (drops_home.play; a first start before it gives the new player its values), and checks that the gold the home screen shows rose by one of the
# amounts the result window listed, that the player's level did not fall and that both starts agree.
# Arguments: the driver, run_script.sh, the folder of the scripts. The save key comes in NORVANE_SAVE_KEY.
set -u
driver="$1"
runner="$2"
scripts="$3"
shots="${PLAYTEST_SHOTS:-/tmp}"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/norvane/NorvaneDataSave"
key=$(printf %s "$NORVANE_SAVE_KEY" | od -An -tx1 | tr -d ' \n')
save="$home/norvane/NorvaneDataSave/GameDataSave.save"
printf '{"116": 0}' | openssl enc -aes-128-ecb -K "$key" -a -A -out "$save"
# A first start gives the new player its starting values; then the player is raised to level 40, so that the
# hero's tree carries the chapter to its end on its own.
XDG_DATA_HOME="$home" "$runner" "$driver" "$scripts/drops_home.play" || exit 1
openssl enc -d -aes-128-ecb -K "$key" -a -A -in "$save" |
    python3 -c 'import json, sys; s = json.load(sys.stdin); s["305"] = 40; s["803"] = 0; print(json.dumps(s))' |
    openssl enc -aes-128-ecb -K "$key" -a -A -out "$save.new" && mv "$save.new" "$save"
XDG_DATA_HOME="$home" "$runner" "$driver" "$scripts/drops.play" || exit 1
XDG_DATA_HOME="$home" "$runner" "$driver" "$scripts/drops_home.play" || exit 1

answers="$shots/drops.answers.txt"
# The answers of the `text` commands, in order: gold and level before, the gain, the level bar, the first
# goods, then gold and level after.
mapfile -t texts < <(grep -E '^ok (x|\+)?[0-9]+$' "$answers" | sed 's/^ok //')
mapfile -t again < <(grep -E '^ok [0-9]+$' "$shots/drops_home.answers.txt" | sed 's/^ok //')
gold_before=${texts[0]:-x}
level_before=${texts[1]:-x}
gold_after=${texts[5]:-x}
level_after=${texts[6]:-x}
listed=$(grep -o '"path":"Panel_Victory/[^"]*Text_GoodsNum","rect":\[[^]]*\],"text":"x[0-9]*"' "$answers" | grep -o 'x[0-9]*"$' | tr -d 'x"')
echo "gold $gold_before -> $gold_after, level $level_before -> $level_after, listed: $(echo $listed)"
echo "second start: gold ${again[0]:-?}, level ${again[1]:-?}"
status=0
gained=$((gold_after - gold_before))
printf '%s\n' $listed | grep -qx "$gained" || { echo "the gold rose by $gained, which the window did not list"; status=1; }
[ "$level_after" -ge "$level_before" ] || { echo "the level fell"; status=1; }
[ "${again[0]:-}" = "$gold_after" ] || { echo "the second start shows other gold"; status=1; }
[ "${again[1]:-}" = "$level_after" ] || { echo "the second start shows another level"; status=1; }
exit $status
