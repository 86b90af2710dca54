#!/usr/bin/env bash
# Runs the enhancement play-through on a data folder of its own whose save holds a level-10 player with
# 5000 gold, 3 blue forge coins, a common sword of level 1 worn on the weapon part and two spare items (a
# level-2 helmet with 10 experience and a fresh shield), enciphered as the game writes its saves with the key
# in NORVANE_SAVE_KEY. After the run the gold must have fallen by the cost the window showed, and the sword
# stand at the level and experience the window showed after the enhancement; the spent materials are gone.
# Arguments: run_script.sh, the driver, the script.
set -u
runner="$1"
shift
shots="${PLAYTEST_SHOTS:-/tmp}"
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder
equip='{\"1001\":{\"EqupeId\":11001,\"Identify\":1001,\"Level\":1,\"CurrentExp\":0.0,\"ElementType\":1},\"1002\":{\"EqupeId\":11101,\"Identify\":1002,\"Level\":2,\"CurrentExp\":10.0,\"ElementType\":2},\"1003\":{\"EqupeId\":11201,\"Identify\":1003,\"Level\":1,\"CurrentExp\":0.0,\"ElementType\":3}}'
printf '{"100": false, "116": 0, "305": 10, "114": 10, "300": 5000, "302": 50, "301": 20, "304": "Ravenfold", "311": 3, "102": "%s", "103": "{\\"0\\":{\\"0\\":1001}}"}' "$equip" |
    encipher "$save"
env -u LC_ALL LANG="${ENHANCE_LOCALE:-en_GB.UTF-8}" XDG_DATA_HOME="$home" "$runner" "$@" || exit 1

answers="$shots/$(basename "${2:-enhance.play}" .play).answers.txt"
# The `text` answers in order: the cost shown, then the level and the bar's level after the enhancement.
mapfile -t texts < <(grep -E '^ok -?[0-9]+$' "$answers" | sed 's/^ok //')
cost=${texts[0]:-x}
shown_level=${texts[1]:-x}
saved=$(decipher "$save") || { echo "the save does not decipher"; exit 1; }
read -r gold level exp spare1 spare2 coins < <(printf '%s' "$saved" | python3 -c '
import json, sys
s = json.load(sys.stdin)
equip = json.loads(s.get("102", "{}"))
sword = equip.get("1001", {})
print(s.get("300"), sword.get("Level"), sword.get("CurrentExp"), "1002" in equip, "1003" in equip, s.get("311"))')
echo "cost shown $cost, gold now $gold; sword level $level (shown $shown_level), experience $exp; blue coins $coins"
status=0
python3 -c "import sys; sys.exit(0 if abs(float('$gold') - (5000 - float('$cost'))) < 1 else 1)" ||
    { echo "the gold fell by other than the cost shown"; status=1; }
[ "$level" = "$shown_level" ] || { echo "the saved level is not the one shown"; status=1; }
[ "$coins" = 0 ] || { echo "the forge coins were not spent"; status=1; }
[ "$spare1" = False ] || { echo "the spare helmet was not spent"; status=1; }
[ "$spare2" = True ] || { echo "the shield that was not picked is gone"; status=1; }
# No experience is lost or counted twice: the bars of the levels gained and what is left in the bar add up
# to the materials' worth (three coins of 100 and the helmet's first bar and its own 10, at factor 1).
table="$(dirname "$0")/../../content/tables/EquipDataConfig.tsv"
python3 - "$table" "$level" "$exp" <<'PY' || { echo "the experience stored is not the materials' worth"; status=1; }
import sys
rows = {}
for line in open(sys.argv[1], encoding="utf-8"):
    cells = line.rstrip("\n").split("\t")
    if cells[0].isdigit():
        rows[int(cells[0])] = int(cells[19])
level, exp = int(sys.argv[2]), float(sys.argv[3])
total = sum(rows[l] for l in range(1, level)) + exp
sys.exit(0 if abs(total - (3 * 100 + rows[1] + 10)) < 0.01 else 1)
PY
exit $status
