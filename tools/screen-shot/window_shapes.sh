#!/usr/bin/env bash
# The game in four window shapes under Xvfb: 9:16 (540x960), 9:19.5
# (540x1170), a tablet's 3:4 (768x1024) and a landscape desktop (1280x720,
# the portrait view between side bars). For each: the main menu, the daily
# reward popup, the skin try-out popup on Play, and play after a few cuts;
# on the way every control on screen is checked to lie inside the view,
# uncovered, and the popups are answered with Escape.
#   tools/screen-shot/window_shapes.sh [BUILD_DIR] [OUT_DIR]
set -u
source "$(dirname "$(realpath "$0")")/shot_setup.sh"
shot_setup build shots "$@"
status=0
for size in 540x960 540x1170 768x1024 1280x720; do
  sed "s|@OUT@|$out|g; s|@SIZE@|$size|g" > "$work/$size.script" <<'SCRIPT'
wait-until visible MainMenu/LowerPanel/BottomRow/PlayButton 30
wait 1
expect controls-in-view
screenshot @OUT@/menu-@SIZE@.png
tap MainMenu/LowerPanel/MenuColumn/SideColumn/DailyRewardButton
wait-until visible DailyReward/ClaimButton 3
wait 0.6
expect controls-in-view
screenshot @OUT@/daily-@SIZE@.png
key Escape
wait-until not active DailyRewardPopup 3
tap MainMenu/LowerPanel/BottomRow/PlayButton
wait-until visible TryOut/NoTryItButton 3
wait 0.6
expect controls-in-view
screenshot @OUT@/tryout-@SIZE@.png
key Escape
wait-until not active TryOutPopup 3
joystick -1 0 2.5
joystick 0 1 0.4
joystick 1 0 1.5
expect controls-in-view
screenshot @OUT@/play-@SIZE@.png
SCRIPT
  xvfb-run -a -s "-screen 0 1280x2340x24" "$build/brickmill" --window-size "$size" --data-dir "$work/data-$size" \
    --ads-sim "$work/noads.json" --pref first_open_game=int:1 --pref check_first_privacy=int:1 --pref level=int:5 \
    --script "$work/$size.script" > "$work/$size.log" 2>&1 ||
    { status=1; echo "window_shapes: $size failed"; grep "script:.*failed" "$work/$size.log"; }
done
ls "$out"
exit $status
