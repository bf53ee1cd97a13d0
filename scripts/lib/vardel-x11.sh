# The Linux program on an X display, for the tests and the demo, sourced by their
# scripts (xdotool, xwininfo and ImageMagick as the user's eye and hand):
#   vardel_window                prints the id of vardel's visible window, if any
#   click_autoplay BITMAPS_DIR   finds the AutoPlay face (BITMAPS_DIR/150.bmp) on the
#                                screen within vardel's window and clicks its middle;
#                                status 1 when the face is not there
#   press_autoplay BITMAPS_DIR VARDEL_LOG
#                                clicks the AutoPlay face until the log says auto-play
#                                started (five clicks at most, 5 s apart: a click finds
#                                no located game while a window has only just moved);
#                                status 1 when the face is not on the screen, 2 when
#                                auto-play did not start
#   poll SECONDS COMMAND...      runs COMMAND every quarter second until it succeeds;
#                                status 1 when it did not within SECONDS
#   vardel_program_folder VARDEL DIR
#                                makes DIR a program folder of its own: the built
#                                program and its `reference-bitmaps` folder
#   vardel_has PATTERN           whether $vardel_log has a line matching the extended
#                                regular expression PATTERN
#   fail_with_log NAME MESSAGE   prints "FAIL (NAME): MESSAGE" and the last 20 lines of
#                                $vardel_log on standard error; exits 1
# Uses $work, a scratch folder of the caller's, and $vardel_log, the program's Vardel.log.

poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.25
  done
}

vardel_program_folder() {
  mkdir -p "$2"
  cp "$1" "$2/vardel"
  cp -r "$(dirname "$1")/reference-bitmaps" "$2/reference-bitmaps"
}

vardel_has() { grep -Ec -- "$1" "$vardel_log" >/dev/null 2>&1; }

fail_with_log() {
  echo "FAIL ($1): $2" >&2
  if [[ -s $vardel_log ]]; then
    echo "--- the last 20 lines of Vardel.log" >&2
    tail -n 20 "$vardel_log" >&2
  fi
  exit 1
}

vardel_window() { xdotool search --onlyvisible --name '^Vardel$' 2>/dev/null | head -1; }

click_autoplay() {
  local id x y w h at fx fy
  id=$(vardel_window)
  [[ -n $id ]] || return 1
  read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  # The pointer off the window first: a face under it paints highlighted, and the search
  # is for the normal face (a retry would find nothing).
  xdotool mousemove --sync $((x > 20 ? x - 20 : x + w + 20)) "$y"
  sleep 0.3
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${w}x${h}+$x+$y" +repage "$work/vardel.png"
  at=$(compare -metric AE -subimage-search "$work/vardel.png" "$1/150.bmp" null: 2>&1 |
    sed -n -E 's/^0 @ ([0-9]+),([0-9]+).*/\1 \2/p')
  [[ -n $at ]] || return 1
  read -r fx fy <<<"$at"
  # The face is 91 x 29 pixels.
  xdotool mousemove --sync $((x + fx + 45)) $((y + fy + 14)) click 1
}

press_autoplay() {
  local attempt
  for ((attempt = 0; attempt < 5; attempt++)); do
    click_autoplay "$1" || return 1
    poll 5 grep -q '"event":"autoPlay","on":true' "$2" && return 0
  done
  return 2
}
