#!/usr/bin/env bash
# Runs a play-through on a data folder of its own whose save comes back from a battle that was worth three
# levels at once: the player stands at level 4 with the rewards handed out up to level 1, holds 2000 gold
# and 150 diamonds, and has won the whole first chapter, whose successor has not yet been shown as
# unlocked. Enciphered as the game writes its saves; the key comes in NORVANE_SAVE_KEY. The device language
# comes from LEVELUP_LOCALE (English unless set). After the run the save must say that the rewards were
# handed out up to the player's level ("114" equal to "305"). Arguments: run_script.sh, then what it takes.
set -u
runner="$1"
shift
. "$(dirname "${BASH_SOURCE[0]}")/save_cipher.sh"
save_folder
printf '{"100": false, "116": 0, "305": 4, "114": 1, "803": 40, "300": 2000, "302": 150, "301": 20, "304": "Ravenfold", "101": "{\\"10000\\":100005}"}' |
    encipher "$save"
env -u LC_ALL LANG="${LEVELUP_LOCALE:-en_GB.UTF-8}" XDG_DATA_HOME="$home" "$runner" "$@" || exit 1
saved=$(decipher "$save") ||
    { echo "the save does not decipher"; exit 1; }
member() { printf '%s' "$saved" | tr -d ' \n' | grep -o "\"$1\":[0-9]*" | cut -d: -f2; }
level=$(member 305)
last=$(member 114)
[ -n "$level" ] && [ "$last" = "$level" ] || { echo "rewards handed out up to level '$last', player level '$level'"; exit 1; }
echo "rewards handed out up to level $last, the player's level"
