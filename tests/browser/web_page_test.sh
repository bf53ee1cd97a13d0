#!/usr/bin/env bash
# The practice game's web page in a real browser on a private desktop (Xvfb and openbox):
# - the page, opened from file:// with ?seed=7&still=1, shows the title screen pixel for
#   pixel as the native renderer draws it (artgen --screens), the canvas found on the
#   screen by its reference bitmaps (vardel-inspect);
# - a click with the mouse on the start caption is answered in the console log (the
#   click and the change to the menu), and the menu is the native renderer's, pixel for
#   pixel;
# - Ctrl+plus enlarges the canvas on the screen, Ctrl+0 is logged and brings it back to
#   1:1 at the same place.
# Prints what it measured; keeps its screenshots and the console log in OUT_DIR.
#   web_page_test.sh chromium|firefox PRACTICE_HTML ARTGEN VARDEL_INSPECT OUT_DIR
set -euo pipefail
if (($# != 5)); then
  echo "web_page_test.sh: usage: web_page_test.sh chromium|firefox PRACTICE_HTML ARTGEN VARDEL_INSPECT OUT_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/private-desktop.sh"
source "$root/scripts/lib/browser.sh"
browser=$1
page=$(realpath "$2")
artgen=$3
inspect=$4
out=$5
rm -rf "$out"
mkdir -p "$out"

work=$(mktemp -d)
cleanup() {
  browser_console_json >"$out/console.jsonl" || true
  browser_stop
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAIL ($browser): $1" >&2
  exit 1
}

# Page points: the title's and the menu's anchors (practice/layout.h), the centre of the
# title's start caption.
title_anchor=(250 250)
menu_anchor=(330 470)
start_caption=(396 283)

"$artgen" --screens "$work/screens" || fail "artgen --screens failed"
start_private_desktop "$work"
browser_start "$browser" "file://$page?seed=7&still=1" "$work/browser"
browser_window 30 >/dev/null || fail "no browser window shows the page within 30 s"

# Waits up to $1 s until the screen shows the game's screen of anchor kind $2 whose
# anchor lies at page point ($3, $4); keeps the screenshot in $5 and sets origin_x and
# origin_y, the canvas's top-left corner on the screen.
locate() {
  local seconds=$1 kind=$2 ax=$3 ay=$4 shot=$5 i json
  for ((i = 0; i < seconds * 4; i++)); do
    import -window root "$shot"
    json=$("$inspect" "$shot" 2>/dev/null || true)
    if [[ $json =~ \"anchorKind\":$kind,\"anchor\":\[([0-9]+),([0-9]+)\] ]]; then
      origin_x=$((BASH_REMATCH[1] - ax))
      origin_y=$((BASH_REMATCH[2] - ay))
      return 0
    fi
    sleep 0.25
  done
  return 1
}
# The number of pixels in which the canvas's place on screenshot $1 differs from the
# native picture $2.
differing_pixels() {
  convert "$1" -crop "848x600+$origin_x+$origin_y" +repage "$work/canvas.png"
  compare -metric AE "$work/canvas.png" "$2" null: 2>&1 || true
}
# The canvas's width on screenshot $1: the widest run of pixels between two of the page's
# background (#eef1ec) in the row through the canvas's middle.
canvas_width() {
  convert "$1" -crop "1280x1+0+$((origin_y + 300))" +repage txt:- |
    awk -F'[,: ]+' 'NR > 1 && /#EEF1EC/ { if (prev != "" && $1 - prev - 1 > best) best = $1 - prev - 1; prev = $1 }
                    END { print best + 0 }'
}
# Waits up to $1 s until the console log holds a line matching the pattern $2.
await_log() {
  local i
  for ((i = 0; i < $1 * 10; i++)); do
    # grep reads to the end (-c, not -q): one that quit early would end the writer by
    # SIGPIPE, and under pipefail the found line would count as not found.
    browser_console_json | grep -cE "$2" >/dev/null && return 0
    sleep 0.1
  done
  return 1
}

locate 30 3 "${title_anchor[@]}" "$out/title.png" || fail "the title screen is not found on the screen within 30 s"
title_diff=$(differing_pixels "$out/title.png" "$work/screens/title-a.bmp")
((title_diff == 0)) || fail "the title screen differs from the native picture in $title_diff pixels"
echo "$browser: canvas at ($origin_x, $origin_y) on the screen, the title screen equal to the native picture"

xdotool mousemove --sync $((origin_x + start_caption[0])) $((origin_y + start_caption[1])) click 1
await_log 10 '"event":"click","x":396,"y":283,"screen":"title","hit":"start"' ||
  fail "the click on the start caption is not in the console log"
await_log 5 '"event":"screen","screen":"menu"' || fail "no change to the menu in the console log"
locate 10 6 "${menu_anchor[@]}" "$out/menu.png" || fail "the menu is not found on the screen"
menu_diff=$(differing_pixels "$out/menu.png" "$work/screens/menu-a.bmp")
((menu_diff == 0)) || fail "the menu differs from the native picture in $menu_diff pixels"
echo "$browser: the click is logged, the menu equal to the native picture"

menu_x=$origin_x
menu_y=$origin_y
xdotool key ctrl+plus
zoomed=0
for ((i = 0; i < 20; i++)); do
  sleep 0.25
  import -window root "$out/zoomed.png"
  zoomed=$(canvas_width "$out/zoomed.png")
  ((zoomed > 848)) && break
done
((zoomed > 848)) || fail "after Ctrl+plus the canvas is $zoomed pixels wide, not wider than 848"
xdotool key ctrl+0
await_log 5 '"event":"key","key":"ctrl\+0"' || fail "Ctrl+0 is not in the console log"
locate 10 6 "${menu_anchor[@]}" "$out/restored.png" || fail "after Ctrl+0 the menu is not found at 1:1"
restored_diff=$(differing_pixels "$out/restored.png" "$work/screens/menu-a.bmp")
((restored_diff == 0 && origin_x == menu_x && origin_y == menu_y)) ||
  fail "after Ctrl+0 the canvas is at ($origin_x, $origin_y) with $restored_diff differing pixels, not at ($menu_x, $menu_y) with none"
echo "$browser: Ctrl+plus made the canvas $zoomed pixels wide ($((zoomed * 100 / 848)) %), Ctrl+0 logged and back at 1:1"
echo "PASS ($browser): the web page"
