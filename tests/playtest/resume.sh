#!/usr/bin/env bash
# The resume of a level left by killing the game, over four starts on one save that has every chapter won
# and lets the hero fight: killed in chapter 1's second level; between the starts the map is set to the
# second difficulty, whose chapter the resume must not enter; the next start confirms and is back in that
# level on the snapshot's tile with the snapshot's health; a third declines; a fourth finds no offer.
# Arguments: run_script.sh, the driver, the scripts' folder. The save key comes in NORVANE_SAVE_KEY.
set -u
runner="$1"
driver="$2"
dir="$3"
shots="${PLAYTEST_SHOTS:-/tmp}"
mkdir -p "$shots"
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder
run() { echo "=== $1"; XDG_DATA_HOME="$home" "$runner" "$driver" "$dir/$1.play" || exit 1; }
# The snapshot's member NAME, out of the save, where it is JSON text inside the JSON object.
member() { decipher "$save" | grep -o "\\\\\"$1\\\\\":[-0-9.e]*" | head -1 | sed 's/.*://'; }

SAVE_HOME="$home" AUTO=1 "$dir/chapters_save.sh" "$runner" "$driver" || exit 1
run resume_kill
[ "$(member isSaveData)" = 1 ] || { echo "the killed level left no snapshot"; exit 1; }
hp=$(member Hp)
map=$(member MapId)
echo "snapshot: level $(member CurLevelId), tile $map, health $hp"
text=$(decipher "$save")
printf '%s' "$text" | sed 's/"109":[-0-9]*,\{0,1\}//; s/,}$/}/; s/^{/{"109":1,/' | encipher "$save"
run resume_confirm
answers="$shots/resume_confirm.answers.txt"
grep -q "\"map\":$map}" "$answers" || { echo "not resumed on tile $map"; exit 1; }
now=$(grep -o '"kind":"hero"[^}]*' "$answers" | grep -o '"hp":[-0-9.e]*' | head -1 | sed 's/.*://')
awk -v a="$hp" -v b="$now" 'BEGIN { d = a - b; exit !(d < 0.01 && d > -0.01) }' ||
    { echo "health $now after the resume, $hp in the snapshot"; exit 1; }
run resume_decline
[ "$(member isSaveData)" = 0 ] || { echo "declining kept the snapshot"; exit 1; }
run resume_gone
