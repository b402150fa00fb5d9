#!/usr/bin/env bash
# Screenshots of every screen on two phone shapes, 9:16 (540x960) and
# 9:19.5 (540x1170), under Xvfb:
#   tools/screen-shot/all_screens.sh [BUILD_DIR] [OUT_DIR]
# The main menu, the settings, daily-reward and reward-box popups and the shop
# (both tabs, a bought skin worn) are the game itself with taps by name; the
# play loop's screens come from play-shots. Runs without ads on screen, so
# the app-open test ad does not cover the menu. ONLY="menu shop" limits the set.
set -u
source "$(dirname "$(realpath "$0")")/shot_setup.sh"
shot_setup build shots "$@"
only=${ONLY:-}
want() { [[ -z "$only" || " $only " == *" $1 "* ]]; }
x() { xvfb-run -a -s "-screen 0 1080x2340x24" "$@"; }

for size in 540x960 540x1170; do
  tag=${size#*x}
  base=(--window-size "$size" --ads-sim "$work/noads.json" --pref first_open_game=int:1
        --pref check_first_privacy=int:1 --pref level=int:2 --pref dollar=float:640)
  skins=(--pref first_set_data=int:1 --pref "skin_bucket=string:1|0|0|0|1|0|0|0|" --pref check_skin_bucket_using=int:4
         --pref "skin_crusher=string:1|0|1|0|0|0|0|" --pref check_skin_crusher_using=int:2)
  # game NAME [--tap FRAME:NAME]... -- [BRICKMILL-OPTIONS]...; frames count from the level scene's first.
  game() {
    local name=$1 taps=()
    shift
    while [[ $# -gt 0 && $1 != -- ]]; do taps+=("$1"); shift; done
    shift
    x "$build/tools/screen-shot/screen-shot" "${taps[@]}" -- "${base[@]}" --data-dir "$work/$name-$tag" "$@" \
      --screenshot "$out/$name-$tag.png" > "$work/$name-$tag.log" 2>&1 || echo "all_screens: $name-$tag failed"
  }
  want menu && game menu -- --frames 90 &
  want settings && game settings --tap 40:MainMenu/UpperPanel/SettingsButton -- --frames 100 &
  want daily && game daily --tap 40:MainMenu/LowerPanel/MenuColumn/SideColumn/DailyRewardButton -- --frames 120 &
  want rewardbox && game rewardbox --tap 40:MainMenu/LowerPanel/RewardBox -- --frames 120 &
  want shop && game shop-bucket --tap 40:MainMenu/LowerPanel/ShopPanel/ShopButton -- "${skins[@]}" --frames 130 &
  want shop && game shop-crusher --tap 40:MainMenu/LowerPanel/ShopPanel/ShopButton --tap 160:CrusherTab -- \
    "${skins[@]}" --frames 250 &
  wait
  for state in hud booster upgrade offer complete star; do
    want "$state" && { x "$build/tools/play-shots/play-shots" --state "$state" --size "$size" \
      --out "$out/$state-$tag.png" > "$work/$state-$tag.log" 2>&1 || echo "all_screens: $state-$tag failed"; } &
  done
  wait
done
ls "$out"
