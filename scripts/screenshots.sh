#!/usr/bin/env bash
# Renders the screens worth looking at into a folder (default /tmp/brightkeep-shots), offscreen:
# the loading bar, the start screen, each theme's backdrop in battle, at 16:9 and 4:3, the victory
# banner and the fail panel, the boss's box and its reward panel, every enemy kind side by side on
# the practice ground, worn pieces at work, and the equipment art.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/brightkeep-shots}
bin=./build/brightkeep
mkdir -p "$out"
play=$(mktemp)
trap 'rm -f "$play"' EXIT
cat > "$play" <<'SCRIPT'
wait 1
click Game/Canvas/Screens/StartView/RightBottom/PlayButton
wait 2
SCRIPT
shot() {  # name, window size, level, extra args...
  local name=$1 size=$2 level=$3; shift 3
  local save="$out/$name.db"
  rm -f "$save"*
  "$bin" --headless --save "$save" --seconds 0.1 >/dev/null 2>&1 || true
  sqlite3 "$save" "INSERT OR REPLACE INTO kv(key, kind, int_value, text_value) VALUES('Level', 'int', $level, NULL);" 2>/dev/null || true
  "$bin" --offscreen --size "$size" --seed 7 --save "$save" --screenshot "$out/$name.png" "$@" >/dev/null 2>&1
  rm -f "$save"*
}
shot start-16x9 1920x1080 1 --at 2
shot loading-16x9 1920x1080 1 --at 0.01
for size in 1920x1080 1440x1080; do
  tag=${size/1440x1080/4x3}; tag=${tag/1920x1080/16x9}
  shot theme1-$tag $size 1 --script "$play" --at 2.9
  shot theme2-$tag $size 6 --script "$play" --at 2.9
  shot theme3-$tag $size 11 --script "$play" --at 2.9
done
# The end of a round, by the round scripts: level one's victory banner, and the fail panel with
# the continue ring running.
won=$(mktemp); lost=$(mktemp)
trap 'rm -f "$play" "$won" "$lost"' EXIT
grep -v '^dump' tests/scripts/level_one_win.txt > "$won"
grep -v '^dump' tests/scripts/player_falls.txt > "$lost"
shot victory-16x9 1920x1080 1 --script "$won" --at 20.5
shot fail-panel-16x9 1920x1080 1 --script "$lost" --at 39.5
# The level-2 boss's box, by the box script: dropped where the boss fell, the panel revealing its
# piece, the level-2 tip, and the buttons with the video double.
box=$(mktemp)
trap 'rm -f "$play" "$won" "$lost" "$box"' EXIT
grep -v '^dump' tests/scripts/box/level_two_box.txt > "$box"
shot box-dropped-16x9 1920x1080 2 --script "$box" --at 30.5
shot box-reveal-16x9 1920x1080 2 --script "$box" --at 32.2
shot box-tip-16x9 1920x1080 2 --script "$box" --at 33.7
shot box-buttons-16x9 1920x1080 2 --script "$box" --at 37.2
# The equipment-obtained view over the menu, and the dragon's box revealing five weapons.
shot rewards-obtained-16x9 1920x1080 1 --scene rewards --at 1.6
shot rewards-better-box-16x9 1920x1080 1 --scene rewards --at 7.5
kinds=Archer,Caster,Fireball,Swordman,FireballFlicker,SwordmanGold,SwordmanShield,Iceball,Grenader,Headless,Gunner
kinds=$kinds,SwordmanShieldHigher,Wolfman,HeadMage,BubbleMage,TombMage,Vampire,Marksman,BowRider,Zombie,Paraboy
kinds=$kinds,Axeman,Fisherman
shot duel-all-kinds 2560x1440 1 --scene duel --enemies "$kinds" --at 1
# The mages at work: fireballs, an ice ball and a thrown head in flight; tombstones raised, a
# bubble round an ally and the vampire's blood drops.
shot duel-casting-mages 1920x1080 1 --scene duel --enemies HeadMage,Fireball,FireballFlicker,Iceball --fight --at 2.8
shot duel-support-mages 1920x1080 1 --scene duel --enemies Caster,TombMage,BubbleMage,Vampire --fight --at 6.6
# The straight shooters sweeping their aiming beams: the gunner's just over the player's head,
# the marksman's under the gunner's ledge and onto the player.
shot duel-gunners 1920x1080 1 --scene duel --enemies Gunner,Marksman --fight --at 3.6
# Weapon effects in flight, by the practice scripts: weapon 7's fan of three, weapon 12's bolt,
# weapon 13's beam and weapon 14's fire wave, each after its throw.
fx=$(mktemp)
trap 'rm -f "$play" "$won" "$lost" "$box" "$fx"' EXIT
grep -v '^dump' tests/scripts/duel_headshot.txt > "$fx"
shot weapon-fan 1920x1080 1 --scene duel --enemies Archer,Archer --weapon 7 --script "$fx" --at 1.45
for name in lightning:1.9 beam:2.7 wave:3.45; do
  grep -v '^dump' tests/scripts/duel_weapon_${name%%:*}.txt > "$fx"
  shot weapon-${name%%:*} 1920x1080 1 $(head -1 "$fx" | sed 's/^# run: //') --script "$fx" --at ${name##*:}
done
# Worn pieces, by their practice script: the archer's helmet knocked off by the spear, and the
# player's hoop opened into its great ring against the swordman's blows.
grep -v '^dump' tests/scripts/duel_equipment.txt > "$fx"
shot worn-helmet-flying 1920x1080 1 $(head -1 "$fx" | sed 's/^# run: //') --script "$fx" --at 1.7
shot worn-hoop-ring 1920x1080 1 $(head -1 "$fx" | sed 's/^# run: //') --script "$fx" --at 3.1
# Every equipment icon at the size the screens show it, and every worn piece on a figure.
shot equipment-icons 1280x720 1 --scene equipment --at 0.2
shot equipment-worn 1920x1080 1 --scene worn --at 0.2
echo "screenshots in $out"
