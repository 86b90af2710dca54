#!/usr/bin/env bash
# Runs a play-through script through the driver and checks every answer against the script's expectations.
# A command line may end with "  #=> ok", "  #=> fail" or "  #=> ok PATTERN" (a shell pattern the answer
# must begin with, such as  #=> ok *"sound":0.0}); lines without one must answer ok. Any further arguments
# go to the driver.
set -u
driver="$1"
script="$2"
shift 2
shots="${PLAYTEST_SHOTS:-/tmp}"
mkdir -p "$shots"
commands=$(mktemp)
expected=$(mktemp)
while IFS= read -r line; do
    case "$line" in '' | '#'*) continue ;; esac
    want=ok
    case "$line" in *'#=> '*) want="${line#*#=> }" ;; esac
    printf '%s\n' "${line%%#=>*}" | sed "s|\$SHOTS|$shots|g" >>"$commands"
    printf '%s\n' "$want" >>"$expected"
done <"$script"
answers=$("$driver" "$@" <"$commands" 2>"$shots/playtest.log")
# Kept for checks that compare answers with each other (a monster's health before and after a blow), one file a
# script, since play-throughs run side by side in one shots folder.
printf '%s\n' "$answers" >"$shots/$(basename "$script" .play).answers.txt"
status=0
paste -d '\t' "$commands" "$expected" <(printf '%s\n' "$answers") | while IFS=$'\t' read -r command want answer; do
    printf '%-50s -> %s\n' "$command" "${answer:0:160}"
    case "$answer" in
        $want*) ;;
        *) echo "  expected an answer starting with '$want'"; echo bad >>"$expected.bad" ;;
    esac
done
[ -e "$expected.bad" ] && status=1
[ "$(printf '%s\n' "$answers" | wc -l)" -eq "$(wc -l <"$commands")" ] || { echo "the driver answered $(printf '%s\n' "$answers" | wc -l) of $(wc -l <"$commands") commands"; status=1; }
rm -f "$commands" "$expected" "$expected.bad"
[ $status -eq 0 ] || { echo "--- driver log"; tail -20 "$shots/playtest.log"; }
exit $status
