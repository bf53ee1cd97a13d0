# The Linux program on an X display, for the tests and the demo, sourced by their
# scripts (xdotool, xwininfo and ImageMagick as the user's eye and hand):
#   vardel_window                prints the id of vardel's visible window, if any
#   click_autoplay BITMAPS_DIR   finds the AutoPlay face (BITMAPS_DIR/150.bmp) on the
#                                screen within vardel's window and clicks its middle;
#                                status 1 when the face is not there
#   poll SECONDS COMMAND...      runs COMMAND every quarter second until it succeeds;
#                                status 1 when it did not within SECONDS
# Uses $work, a scratch folder of the caller's.

poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.25
  done
}

vardel_window() { xdotool search --onlyvisible --name '^Vardel$' 2>/dev/null | head -1; }

click_autoplay() {
  local id x y w h at fx fy
  id=$(vardel_window)
  [[ -n $id ]] || return 1
  read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${w}x${h}+$x+$y" +repage "$work/vardel.png"
  at=$(compare -metric AE -subimage-search "$work/vardel.png" "$1/150.bmp" null: 2>&1 |
    sed -n -E 's/^0 @ ([0-9]+),([0-9]+).*/\1 \2/p')
  [[ -n $at ]] || return 1
  read -r fx fy <<<"$at"
  # The face is 91 x 29 pixels.
  xdotool mousemove --sync $((x + fx + 45)) $((y + fy + 14)) click 1
}
