#!/usr/bin/env bash
# Screenshots of the screens that show ads, with the simulated networks on,
# on 9:16 (540x960), 9:19.5 (540x1170) and a 3:4 tablet (768x1024), under Xvfb:
#   tools/screen-shot/ad_screens.sh [BUILD_DIR] [OUT_DIR]
# The menu with its banner, the try-out offer, a star popup and the
# level-complete popup with their MREC, and (9:16 only) an in-game ad break
# and the interstitial after it.
# The game is driven by the scripts in ads/ as a player would drive it.
set -u
here=$(dirname "$(realpath "$0")")
source "$here/shot_setup.sh"
shot_setup build/release ad-shots "$@"
shot() {  # shot SCRIPT SIZE LEVEL REMOTE_CONFIG [ADS_CAPPING]
  local name=$1 size=$2 level=$3 remote=$4 capping=()
  # The ads capping configuration the backend would send, as the stored copy
  # the game falls back on offline; without one the built-in defaults hold.
  [ -n "${5:-}" ] && capping=(--pref "inter_data_config=string:$(cat "$here/ads/$5")")
  sed "s|OUT|$out|g; s|SIZE|$size|g" "$here/ads/$name.script" > "$work/$name-$size.script"
  xvfb-run -a -s "-screen 0 1080x2340x24" "$build/brickmill" --window-size "$size" --seed 3 \
    --data-dir "$work/$name-$size" --pref check_first_privacy=int:1 --pref first_open_game=int:1 \
    --pref level=int:$level --pref arm_level=int:3 --remote-config "$here/ads/$remote" "${capping[@]}" \
    --script "$work/$name-$size.script" > "$work/$name-$size.log" 2>&1 \
    || { echo "ad_screens: $name-$size failed"; grep "script:.*failed" "$work/$name-$size.log"; }
}
# Three windows at a time: software rendering is slow, and the scripts' waits are game time.
for script in "menu_and_tryout 4" "star_and_complete 2"; do
  for size in 540x960 540x1170 768x1024; do
    shot ${script% *} "$size" ${script#* } pass_at_3.json &
  done
  wait
done
# The built-in capping has no interval for ReachStar: the ad break needs one.
shot ad_break 540x960 2 ad_break.json ad_break_capping.json
ls "$out"
