#!/usr/bin/env bash
# Plays chapter 1 on a fresh save that lets the hero fight (drops.play): the result window, then the level-up
# window at home. Then starts the game again on that save (drops_home.play; a first start before it gives the
# new player its values), and checks that the gold the home screen shows rose by at least the gold the result
# window listed (the level rewards come on top), that the player's level rose and that both starts agree.
# Arguments: the driver, run_script.sh, the folder of the scripts. The save key comes in NORVANE_SAVE_KEY.
set -u
driver="$1"
runner="$2"
scripts="$3"
shots="${PLAYTEST_SHOTS:-/tmp}"
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder
printf '{"116": 0}' | encipher "$save"
# A first start gives the new player its starting values; then the hero's tree plays chapter 1 on its own.
XDG_DATA_HOME="$home" "$runner" "$driver" "$scripts/drops_home.play" || exit 1
XDG_DATA_HOME="$home" "$runner" "$driver" "$scripts/drops.play" || exit 1
XDG_DATA_HOME="$home" "$runner" "$driver" "$scripts/drops_home.play" || exit 1

answers="$shots/drops.answers.txt"
# The answers of the `text` commands, in order: gold and level before, the gain, the level bar, the first
# goods, the level-up window's old level, then gold and level after.
mapfile -t texts < <(grep -E '^ok (x|\+)?[0-9]+$' "$answers" | sed 's/^ok //')
mapfile -t again < <(grep -E '^ok [0-9]+$' "$shots/drops_home.answers.txt" | sed 's/^ok //')
gold_before=${texts[0]:-x}
level_before=${texts[1]:-x}
gold_after=${texts[6]:-x}
level_after=${texts[7]:-x}
listed=$(grep -o '"path":"Panel_Victory/[^"]*Text_GoodsNum","rect":\[[^]]*\],"text":"x[0-9]*"' "$answers" | grep -o 'x[0-9]*"$' | tr -d 'x"')
echo "gold $gold_before -> $gold_after, level $level_before -> $level_after, listed: $(echo $listed)"
echo "second start: gold ${again[0]:-?}, level ${again[1]:-?}"
status=0
gained=$((gold_after - gold_before))
# The gold rose by the gold the result window listed plus the gold of the level rewards (the windows list
# goods by icon, so the pair that adds up is looked for).
rewards=$(grep -o '"path":"Panel_UpGrade/[^"]*Text_Num","rect":\[[^]]*\],"text":"x[0-9]*"' "$answers" | grep -o 'x[0-9]*"$' | tr -d 'x"')
matched=no
for drop in $listed; do
    [ "$gained" = "$drop" ] && matched=yes
    for reward in $rewards; do [ "$gained" = $((drop + reward)) ] && matched=yes; done
done
[ "$matched" = yes ] || { echo "the gold rose by $gained, which no listed drop (with a level reward) makes"; status=1; }
# The save holds the chapter's progress: its last level passed.
progress=$(decipher "$save" | python3 -c 'import json, sys; print(json.load(sys.stdin).get("101", ""))')
case "$progress" in *'"10000":100005'*) ;; *) echo "the save's progress is $progress"; status=1 ;; esac
[ "$level_after" -gt "$level_before" ] || { echo "the run's experience raised no level"; status=1; }
[ "${again[0]:-}" = "$gold_after" ] || { echo "the second start shows other gold"; status=1; }
[ "${again[1]:-}" = "$level_after" ] || { echo "the second start shows another level"; status=1; }
exit $status
