#!/usr/bin/env bash
# The cook checks the hero's clips against what the hero's relay answers: a misspelt event, or one whose
# argument has the wrong form, fails the build with its place; a rig's skeleton must exist.
set -u
cook="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bundle="$dir/content/bundles/Rig"
mkdir -p "$bundle"
run() { "$cook" --content "$dir/content" --output "$dir/data" 2>"$dir/err"; }
expect_error() {
    if run; then echo "the cook accepted: $1"; exit 1; fi
    grep -q -- "$2" "$dir/err" || { echo "expected: $2"; cat "$dir/err"; exit 1; }
}
printf '{"skeleton": {"bones": [{"name": "Root"}]}, "shapes": [{"type": "box"}]}\n' >"$bundle/Body.model.json"
printf '{"name": "Hero", "components": [{"class": "SkeletonRig", "Skeleton": "Rig/Body.skeleton"}]}\n' >"$bundle/Hero.prefab.json"
clip='{"name": "Swing", "length": 0.5, "events": [%s]}\n'
printf '{"name": "Moves", "relay": "HeroAnimatorEvent", "layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing"}]}]}\n' \
    >"$bundle/Moves.animator.json"
printf "$clip" '{"time": 0.2, "name": "AttackEvent", "int": 0}, {"time": 0.1, "name": "PlayAudio", "int": 30001}, {"time": 0.3, "name": "PlayerMove"}, {"time": 0.4, "name": "CameraShack", "text": "1:2"}' \
    >"$bundle/Swing.clip.json"
run || { cat "$dir/err"; echo "the hero's own events were refused"; exit 1; }

printf "$clip" '{"time": 0.2, "name": "AttackEvnt", "int": 0}' >"$bundle/Swing.clip.json"
expect_error "a misspelt event" 'Swing.clip.json: events\[0\].name: no relay handles an event of this name'
printf "$clip" '{"time": 0.2, "name": "PlayAudio", "text": "swing"}' >"$bundle/Swing.clip.json"
expect_error "a sound named by text" 'Swing.clip.json: events\[0\].*argument of the form'
printf "$clip" '{"time": 0.2, "name": "SkillEvent", "int": 0}' >"$bundle/Swing.clip.json"
printf '{"name": "Hero", "components": [{"class": "SkeletonRig", "Skeleton": "Rig/Legs.skeleton"}]}\n' >"$bundle/Hero.prefab.json"
expect_error "a rig of no skeleton" 'Hero.prefab.json: components\[0\].Skeleton: no skeleton'
echo "1 passed, 0 failed"
