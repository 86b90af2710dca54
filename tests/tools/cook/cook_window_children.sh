#!/usr/bin/env bash
# The cook checks that the battle screen's package holds every child the window binds: a missing button, a
# button whose component lacks a controller, or a missing window fails the build with its place; and a hero
# skill whose icon the shared package lacks fails it too.
set -u
cook="$1"
content="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/content"
cp -r "$content/ui" "$dir/content/"
package="$dir/content/ui/Battle/Battle.package.json"
original="$dir/Battle.package.json"
cp "$package" "$original"
run() { "$cook" --content "$dir/content" --output "$dir/data" 2>"$dir/err"; }
expect_error() {
    if run; then echo "the cook accepted: $1"; exit 1; fi
    grep -q -- "$2" "$dir/err" || { echo "expected: $2"; cat "$dir/err"; exit 1; }
}
run || { cat "$dir/err"; echo "the real battle screen was refused"; exit 1; }

sed 's/"name": "Btn_Skill2"/"name": "Btn_SkillTwo"/' "$original" >"$package"
expect_error "a renamed skill button" 'Battle.package.json: components.Panel_Battle: the window binds Btn_Skill2,'
sed 's/{"name": "State", "pages": \["idle", "held"\]}//; s/"Lock", "pages": \["open", "locked"\], "selected": 1},/"Lock", "pages": ["open", "locked"], "selected": 1}/' \
    "$original" >"$package"
expect_error "a skill button without its State controller" 'the window binds Btn_Skill0/State,'
sed 's/"name": "Loader_Axes", "x": 130/"name": "Loader_Knob", "x": 130/' "$original" >"$package"
expect_error "a skill stick without its knob" 'the window binds Com_SkillHandShank/Loader_Axes,'
sed 's/"Panel_Battle": {/"Panel_Fight": {/' "$original" >"$package"
expect_error "no battle screen" 'components.Panel_Battle: the game opens this window; it is missing'
cp "$original" "$package"

mkdir -p "$dir/content/tables"
sed 's|\ticons/Bing2\t|\ticons/Bing9\t|' "$content/tables/HeroSkillConfig.tsv" >"$dir/content/tables/HeroSkillConfig.tsv"
expect_error "a skill icon that is not drawn" 'HeroSkillConfig.tsv:[0-9]*: Icon: no ui:Public "icons/Bing9"'
echo "1 passed, 0 failed"
