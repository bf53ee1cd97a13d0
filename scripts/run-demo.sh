#!/usr/bin/env bash
# The main job: Vardel plays the practice game. Builds the Windows programs, then under
# Wine starts practice.exe (our stand-in for the game, a small tower-defence game that
# lives: suns fall, raiders attack) and vardel.exe (the program a
# player runs), presses AutoPlay with the mouse as a user would, and lets Vardel play two
# games. With a display set ($DISPLAY) the windows show there so you can watch;
# otherwise a private X display is used. Writes into build/demo/: a picture at every
# screen change of the game, an animation of the whole run (demo.gif), a picture of
# Vardel's window with its statistics (vardel-window.png), Vardel's log as a page
# (report.html, the Windows demo) and both programs' logs.
#   scripts/run-demo.sh [--verbose] [--browser chromium|firefox]
# --verbose  also prints the build's and Vardel's own log lines
# --browser  the Linux program (vardel) against the practice game's web page in a real
#            browser instead, with the same pictures and summary (the page's console
#            lines are the game's log)
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

verbose=false
browser=""
usage="usage: scripts/run-demo.sh [--verbose] [--browser chromium|firefox]"
while (($#)); do
  case $1 in
    --verbose) verbose=true ;;
    --browser)
      [[ ${2:-} == chromium || ${2:-} == firefox ]] || { echo "run-demo.sh: --browser takes chromium or firefox; $usage" >&2; exit 2; }
      browser=$2
      shift
      ;;
    *) echo "run-demo.sh: unknown argument: $1; $usage" >&2; exit 2 ;;
  esac
  shift
done

out=build/demo
mkdir -p "$out"
started=$SECONDS
step() { printf '[%3d s] %s\n' $((SECONDS - started)) "$*"; }
quietly() {
  if $verbose; then "$@"; else "$@" >"$out/$(basename "$1").log" 2>&1 || { tail -20 "$out/$(basename "$1").log" >&2; return 1; }; fi
}

step "checking the Debian packages it needs (the first time this installs them: several minutes)"
quietly scripts/install-deps.sh
rm -f "$out"/screen-*.png "$out/demo.gif" "$out/vardel-window.png" "$out/report.html"
verdict=$out/run.verdict
rm -f "$verdict"
if [[ -n $browser ]]; then
  step "building the Linux program and the practice game's web page (the first time a few minutes)"
  quietly cmake --preset native
  quietly cmake --build --preset native -j "$(nproc)" --target vardel
  quietly cmake --preset web
  quietly cmake --build --preset web -j "$(nproc)"
  if [[ -n ${DISPLAY:-} ]]; then step "playing in $browser on your display $DISPLAY"
  else step "playing in $browser on a private X display"; fi
  bash scripts/lib/demo-browser.sh "$out" "$verdict" "$browser" 2>&1 |
    if $verbose; then cat; else grep --line-buffered -E '^  |^FAIL' || true; fi || true
else
  step "building the Windows programs with MinGW-w64 (the first time about 3 minutes, then seconds)"
  quietly cmake --preset mingw
  quietly cmake --build --preset mingw -j "$(nproc)" --target vardel practice user-hand vardel-report

  display_option=()
  if [[ -n ${DISPLAY:-} ]]; then
    display_option=(--user-display)
    step "preparing Wine on your display $DISPLAY (about 20 seconds)"
  else
    step "preparing Wine in a private X display (about 20 seconds)"
  fi
  tests/wine/with-wine-env.sh "${display_option[@]}" build/mingw/wineprefix-demo \
    bash scripts/lib/demo-play.sh "$out" "$verdict" 2>&1 |
    if $verbose; then cat; else grep --line-buffered -E '^  |^FAIL' || true; fi ||
    true  # a play that failed has left no verdict, which is said just below
fi
[[ -f $verdict ]] || { step "the demo did not finish; see the lines above"; exit 1; }

vardel_log=$out/run/program/Vardel.log
practice_log=$out/run/practice.log
if $verbose; then
  echo "Vardel's log (without its clicks):"
  grep -v '"event":"click"' "$vardel_log"
fi

# The summary: Vardel's own account, checked against the game's log (a game Vardel did
# not count shows as 0 rather than ending the script).
read -r games best tokens < <(grep '"finishedGame":true' "$vardel_log" | sed -n 2p |
  sed 's/.*"games":\([0-9]*\),"hiScore":\([0-9]*\),"tokensTotal":\([0-9]*\).*/\1 \2 \3/') || true
read -r truth_best truth_tokens < <(awk -F'[:,}]' '
  /"event":"panel"/ && n < 2 {
    for (i = 1; i <= NF; i++) { if ($i == "\"score\"") s = $(i + 1); if ($i == "\"tokens\"") t = $(i + 1) }
    if (s > best) best = s; total += t
    if ($0 ~ /"screen":"game-end"/) n++
  }
  END {print best + 0, total + 0}' "$practice_log")
clicks=$(grep -c '"event":"click"' "$vardel_log" || true)
outside=$(grep '"event":"click"' "$vardel_log" | grep -c '"inGame":false' || true)
if [[ $best == "$truth_best" && $tokens == "$truth_tokens" ]]; then agree="the game's own log agrees"
else agree="the game's own log says best score $truth_best, tokens $truth_tokens"; fi
if ((outside == 0)); then where="none outside the game"; else where="$outside outside the game"; fi
if [[ -f $out/report.html ]]; then page=", the log as a page in $out/report.html"; else page=""; fi
won=$(grep -c '"event":"level-won"' "$practice_log" || true)
lost=$(grep -c '"event":"level-lost"' "$practice_log" || true)
echo
echo "Vardel played ${games:-0} games: best score ${best:-0}, tokens ${tokens:-0} ($agree); levels won $won, lost $lost;" \
  "$clicks clicks, $where; pictures in $out/$page (took $((SECONDS - started)) s)"
