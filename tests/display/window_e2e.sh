#!/bin/bash
# The window display end to end on a virtual X server: the window shows the screen in
# the PC colours, injected keys move the highlight, the graphics screen shows and the
# text screen comes back, Esc ends with exit code 1.
#
#   window_e2e.sh PROBE XWD_COLORS [PARETO]
#
# PROBE is display_probe, XWD_COLORS the screenshot reader, PARETO (when given) the
# program itself. Exit code 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -u
probe=$(realpath "$1")
xwd_colors=$(realpath "$2")
pareto=${3:+$(realpath "$3")}

for tool in Xvfb xdotool xwd; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The server picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for i in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if ! [ -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

title="TALVEN GRAPHICS PARETO CHART"
window=""

# launch COMMAND...: runs it in a fresh folder and waits for its window.
launch() {
  rm -rf "$work/cwd" "$work/rc"
  mkdir -p "$work/cwd"
  head -c 181 /dev/zero >"$work/cwd/chrtmode.dat"  # a printer is chosen: no printer setup first
  (cd "$work/cwd" && "$@" >"$work/stdout" 2>"$work/stderr"; echo $? >"$work/rc") &
  app=$!
  window=""
  for i in $(seq 200); do
    window=$(xdotool search --name "$title" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  if [ -z "$window" ]; then
    fail "$1: no window"
    return 1
  fi
  # No window manager: keyboard focus follows the pointer.
  xdotool mousemove --window "$window" 50 50
  xdotool windowfocus "$window" 2>/dev/null
  return 0
}

# The screenshot's colours: "INDEX COUNT TOP BOTTOM" for the 16 PC colours.
shot() {
  xwd -root -silent >"$work/shot.xwd" && "$xwd_colors" "$work/shot.xwd" >"$work/colours"
}
count() { awk -v c="$1" '$1 == c { print $2 }' "$work/colours"; }
top() { awk -v c="$1" '$1 == c { print $3 }' "$work/colours"; }

# until_shows COLOUR...: screenshots until all those PC colours are on the screen (5 s).
until_shows() {
  local i c missing
  for i in $(seq 100); do
    shot
    missing=""
    for c in "$@"; do [ "$(count "$c")" -gt 0 ] || missing="$missing $c"; done
    [ -z "$missing" ] && return 0
    sleep 0.05
  done
  echo "missing colours:$missing"
  return 1
}
# until_gone COLOUR: screenshots until that colour has left the screen (5 s).
until_gone() {
  local i
  for i in $(seq 100); do
    shot
    [ "$(count "$1")" = 0 ] && return 0
    sleep 0.05
  done
  return 1
}

# until_exit: the exit code once the program has ended (10 s).
until_exit() {
  local i
  for i in $(seq 200); do
    if [ -s "$work/rc" ]; then
      cat "$work/rc"
      app=""
      return 0
    fi
    sleep 0.05
  done
  echo none
}

# highlight_moves: Down moves the red highlight bar further down the screen.
highlight_moves() {
  local before after i
  before=$(top 4)
  xdotool key Down
  for i in $(seq 100); do
    shot
    after=$(top 4)
    [ "$after" -gt "$before" ] && return 0
    sleep 0.05
  done
  fail "$1: Down did not move the highlight (red from row $before to $after)"
}

# PC colours: 1 blue, 2 green, 4 red, 11 light cyan, 14 yellow, 15 white.
if launch "$probe" window; then
  until_shows 1 4 11 14 15 || fail "probe: screen lacks the banner's and list's colours"
  highlight_moves probe
  # A smaller window shows the same picture smaller.
  height_before=$(($(awk '$1 == 4 { print $4 - $3 + 1 }' "$work/colours")))
  xdotool windowsize "$window" 640 240
  shrunk=no
  for i in $(seq 100); do
    shot
    height_after=$(awk '$1 == 4 { print $4 - $3 + 1 }' "$work/colours")
    if [ "$(count 4)" -gt 0 ] && [ $((height_after * 10)) -lt $((height_before * 7)) ]; then
      shrunk=yes
      break
    fi
    sleep 0.05
  done
  [ "$shrunk" = yes ] || fail "probe: resized window did not scale the picture (red $height_before rows, then $height_after)"
  xdotool windowsize "$window" 640 480
  xdotool key g
  until_shows 1 2 4 14 && until_gone 11 || fail "probe: graphics screen not shown"
  xdotool key Return
  until_shows 11 15 || fail "probe: text screen not back after the graphics screen"
  xdotool key Escape
  rc=$(until_exit)
  [ "$rc" = 1 ] || fail "probe: Esc: exit code $rc, not 1"
fi

if [ -n "$pareto" ] && [ -x "$pareto" ]; then
  if launch "$pareto" --display=window; then
    until_shows 1 2 4 11 14 15 || fail "pareto: menu lacks the banner's, list's and panel's colours"
    highlight_moves pareto
    xdotool key Escape
    rc=$(until_exit)
    [ "$rc" = 1 ] || fail "pareto: Esc: exit code $rc, not 1 ($(cat "$work/stderr"))"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
