# The demo's pictures, sourced by the demo's plays: a picture of the scene at every screen
# change of the game and twice a second for the animation, and the animation at the end.
#   record_until DONE SECONDS   pictures until the command DONE succeeds (called each
#                               round, before the game's log is read); fails after
#                               SECONDS
#   make_animation              demo.gif from the frames, which it then removes
# The caller sets out (the demo's folder), frames (a folder for the frames), scene (the
# screen's rectangle to take, WxH+X+Y), practice_log (the game's log) and defines say
# and fail.

picture() { import -window root -crop "$scene" +repage "$@" 2>/dev/null || true; }

record_until() {
  local done=$1 seconds=$2 seen_screens=0 frame=0 start=$SECONDS screens name
  mkdir -p "$frames"
  while ! "$done"; do
    ((SECONDS - start < seconds)) || fail "the games took longer than $seconds s"
    picture -resize 50% "$frames/$(printf %05d $frame).png"
    frame=$((frame + 1))
    screens=$(grep -c '"event":"screen"' "$practice_log" || true)
    if ((screens > seen_screens)); then
      seen_screens=$screens
      name=$(grep '"event":"screen"' "$practice_log" | tail -1 | sed 's/.*"screen":"\([a-z-]*\)".*/\1/')
      picture "$out/screen-$(printf %02d "$screens")-$name.png"
      say "$(printf '%3d s' $((SECONDS - start)))  the game shows: $name"
    fi
    sleep 0.4
  done
}

make_animation() {
  # At most 240 frames, evenly spread over the run: ImageMagick's resource policy (Debian's
  # allows 768 MiB of pixel cache before it goes to a 1 GiB disk cache) then holds the
  # whole animation in memory whatever the run's length, which takes seconds instead of
  # minutes.
  local all_frames=("$frames"/*.png) every chosen=() i
  every=$(((${#all_frames[@]} + 239) / 240))
  for ((i = 0; i < ${#all_frames[@]}; i += every)); do chosen+=("${all_frames[i]}"); done
  if ! convert -delay 40 -loop 0 "${chosen[@]}" -layers Optimize "$out/demo.gif" 2>"$frames.log"; then
    rm -f "$out/demo.gif"
    say "the animation could not be made: $(head -1 "$frames.log")"
  fi
  rm -rf "$frames"
}
