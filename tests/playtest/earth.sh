#!/usr/bin/env bash
# The earth skills in a chapter's battle, each cast from its button: a pick of earth fills the first button
# with the earth bullet, the next pick turns it into the spike weeds, the third into the falling rock. Each
# cast is a tap, which aims at the nearest monster once the first wave has closed in. After each one some
# monster that stood before it has lost health or fallen, and the rock knocks up what it lands on
# (AttackFly). Nothing logs an error. Shots of each: $PLAYTEST_SHOTS/earth/*.png.
# Arguments: the driver.
set -u
driver="$1"
shots="${PLAYTEST_SHOTS:-/tmp}/earth"
mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
coproc PLAY { XDG_DATA_HOME="$home" "$driver" 2>"$shots/playtest.log"; }
status=0
answer=""

say() {
    printf '%s\n' "$1" >&"${PLAY[1]}"
    IFS= read -r answer <&"${PLAY[0]}" || answer="fail the driver ended"
    printf '%-42s -> %s\n' "$1" "${answer:0:140}"
}
must() {
    say "$1"
    case "$answer" in ok*) ;; *) echo "  expected ok"; status=1 ;; esac
}
# The actors as JSON in $actors.
look() {
    must actors
    actors="${answer#ok }"
}
# True when a monster listed in $1 has lost health or is gone in $2.
hurt() {
    jq -e -n --argjson a "$1" --argjson b "$2" '
        [$a[] | select(.kind == "monster")] | map(. as $m | ($b | map(select(.identify == $m.identify)) | first) as $n
        | ($n == null or $n.hp < $m.hp)) | any' >/dev/null
}
# True when a skill object of skill $1 is in flight showing the look of element $2.
flies() {
    jq -e --argjson id "$1" --argjson look "$2" 'map(select(.kind == "skill" and .id == $id and .look == $look)) | length > 0' \
        <<<"$3" >/dev/null
}
# True when some monster carries the control effect $1 (a DeControlStateEnum number).
holds() {
    jq -e --argjson e "$1" 'map(select(.kind == "monster" and (.effects | index($e)))) | length > 0' <<<"$2" >/dev/null
}
check() {
    if "$@"; then echo "  ok: $label"; else echo "  FAILED: $label"; status=1; fi
}
# Waits up to 20 s until a monster stands within 4 units of the hero.
close_in() {
    for _ in $(seq 40); do
        look
        if jq -e '(map(select(.kind == "hero")) | first | .position) as $h
                  | map(select(.kind == "monster") | .position | (.[0] - $h[0]) * (.[0] - $h[0]) + (.[2] - $h[2]) * (.[2] - $h[2]))
                  | any(. < 16)' <<<"$actors" >/dev/null; then return 0; fi
        must "wait 0.5"
    done
    echo "  FAILED: no monster came close"
    status=1
}
# Taps the first skill button once a monster is close; $before keeps the actors just before.
cast() {
    close_in
    before="$actors"
    must "tap Panel_Battle/Btn_Skill0"
}

must "until Panel_InfoMain/Btn_Energy 30"
must "wait 1"
must "tap Panel_Main/Btn_Enter"
must "until Panel_Loading 5"
must "gone Panel_Loading 20"
must "spawn 20006 1"
must "element 1004"
must "wait 0.2"
look
jq -e 'first | .skills[0].id == 10041' <<<"$actors" >/dev/null || { echo "  FAILED: no earth bullet on the button"; status=1; }

# The earth bullet: flung at the nearest monster.
cast bullet
must "wait 0.45"
look
label="the earth bullet flies in its earth look" check flies 10041 1004 "$actors"
must "shot $shots/bullet.png"
must "wait 0.8"
look
label="the earth bullet hurt a monster" check hurt "$before" "$actors"

# The spike weeds: two pairs across the aim, striking as they break out.
must "element 1004"
must "wait 0.2"
cast weeds
must "wait 0.6"
look
label="the spike weeds stand in their earth look" check flies 10042 1004 "$actors"
must "shot $shots/weeds.png"
must "wait 0.4"
look
label="the spike weeds hurt a monster" check hurt "$before" "$actors"

# The falling rock: drops on the nearest monster, knocks it up and rolls on.
must "element 1004"
must "wait 0.2"
cast rock
must "wait 0.8"
look
label="the rock falls in its earth look" check flies 10043 1004 "$actors"
must "shot $shots/rock_fall.png"
flown=1
for _ in $(seq 30); do
    must "wait 0.1"
    look
    if holds 23 "$actors"; then flown=0; break; fi
done
must "shot $shots/rock_land.png"
label="the rock knocks up a monster" check test $flown -eq 0
must "wait 0.6"
look
label="the rock hurt a monster" check hurt "$before" "$actors"
must "shot $shots/rock_roll.png"
must "stats"

exec {PLAY[1]}>&-
wait
# A pick made here comes in the middle of a level, and the game loads a picked skill's bundle at the next
# level's start: until the first cast has fetched its model, the cast's sound finds the bundle missing.
if grep -E '^\[error\]' "$shots/playtest.log" | grep -v 'not found asset: tuskill tuskill'; then
    echo "the battle logged errors"
    status=1
fi
[ $status -eq 0 ] || { echo "--- driver log"; tail -20 "$shots/playtest.log"; }
exit $status
