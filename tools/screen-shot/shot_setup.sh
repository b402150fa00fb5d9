# Sourced by the screenshot scripts. shot_setup DEFAULT_BUILD DEFAULT_OUT [BUILD_DIR] [OUT_DIR]
# sets build and out (the script's arguments, else its defaults), a work
# folder removed on exit with noads.json in it (simulated networks that fill
# nothing), and holds software rendering to two threads unless told otherwise:
# it takes every core otherwise.
shot_setup() {
  build=$(realpath "${3:-$1}")
  out=$(realpath -m "${4:-$2}")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$out"
  echo '{"maxapplovin":{"fill_rate":0},"admob":{"fill_rate":0}}' > "$work/noads.json"
  export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
}
