#!/usr/bin/env bash
# One soak run: plays the game with the bot and passes when the bot has played
# every level it was asked to. On a stall it prints the bot's message and the
# screens' tree; otherwise the last lines of the log. The whole log stays in
# LOG for a closer look.
#   soak_run.sh LEVELS LOG brickmill --headless --autoplay --levels LEVELS ...
set -u
levels="$1"
log="$2"
shift 2
mkdir -p "$(dirname "$log")"
"$@" > "$log" 2>&1
code=$?
if [[ $code -eq 0 ]] && grep -q "bot: played $levels levels" "$log"; then
  grep "bot: played" "$log"
  exit 0
fi
echo "soak: the run ended with code $code before the bot played $levels levels (full log: $log)"
if grep -q "bot: stalled" "$log"; then
  grep -m1 "bot: stalled" "$log"
  grep "bot: tree:" "$log" | head -n 400
else
  tail -n 60 "$log"
fi
exit 1
