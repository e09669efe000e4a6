#!/bin/bash
# The window display end to end on a virtual X server: the window shows the screen in
# the PC colours, injected keys move the highlight, the graphics screen shows and the
# text screen comes back, Esc ends with exit code 1. With the program itself: mouse
# clicks choose from the menu, carry out an edit-menu option and answer the save
# question, and clicks beside change nothing; a chart shrunk with the
# window keeps its thin lines; no sound device means no word on standard error; under a
# window manager Alt+Enter and F11 switch full screen on and off, and the next start is
# a window again, with nothing written to the home folder.
#
#   window_e2e.sh PROBE XWD_COLORS [PARETO]
#
# PROBE is display_probe, XWD_COLORS the screenshot reader, PARETO (when given) the
# program itself. Exit code 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -u
probe=$(realpath "$1")
xwd_colors=$(realpath "$2")
pareto=${3:+$(realpath "$3")}

here=$(dirname "$(realpath "$0")")
chart="$here/../../fuzz/corpus/chart_file/vertical.bar"

for tool in Xvfb xdotool xwd; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=""
app=""
wm=""
cleanup() {
  # The program too: one whose window came too late is still running under its shell.
  [ -n "$app" ] && kill $(cat /proc/"$app"/task/*/children 2>/dev/null) "$app" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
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
for i in $(seq 600); do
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
  cp "$chart" "$work/cwd/VERTICAL.BAR"
  (cd "$work/cwd" && "$@" >"$work/stdout" 2>"$work/stderr"; echo $? >"$work/rc") &
  app=$!
  window=""
  # Up to 60 s: a machine busy with builds takes its time to load SDL.
  for i in $(seq 1200); do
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

# until_screen CONDITION...: screenshots until every condition holds (30 s; a loaded
# machine is slow, and a screen that is right comes at once). A condition is a PC colour
# that must be on the screen ("+C"), off it ("-C"), or seen on more or fewer pixels than
# a count ("C>N", "C<N").
until_screen() {
  local i c n unmet
  for i in $(seq 600); do
    shot
    unmet=""
    for c in "$@"; do
      case $c in
        +*) n=$(count "${c#+}"); [ "$n" -gt 0 ] ;;
        -*) n=$(count "${c#-}"); [ "$n" = 0 ] ;;
        *\>*) n=$(count "${c%>*}"); [ "$n" -gt "${c#*>}" ] ;;
        *\<*) n=$(count "${c%<*}"); [ "$n" -lt "${c#*<}" ] ;;
      esac || unmet="$unmet $c($n)"
    done
    [ -z "$unmet" ] && return 0
    sleep 0.05
  done
  echo "screen not as awaited:$unmet"
  return 1
}
# until_shows COLOUR...: until all those PC colours are on the screen.
until_shows() { until_screen "${@/#/+}"; }
# until_gone COLOUR: until that colour has left the screen.
until_gone() { until_screen "-$1"; }

# until_exit: the exit code once the program has ended (30 s).
until_exit() {
  local i
  for i in $(seq 600); do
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
  for i in $(seq 600); do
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
  for i in $(seq 600); do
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

# click X Y: a left click at that point of the window (in its pixels).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# A text cell's middle, for a window showing the 640x480 picture: cells are 8 x 19.2.
cell_x() { echo $((($1 - 1) * 8 + 4)); }
cell_y() { echo $((($1 - 1) * 192 / 10 + 10)); }

# until_red_near ROW: screenshots until the red highlight's top is ROW, give or take one
# screen row (30 s).
until_red_near() {
  local i t
  for i in $(seq 600); do
    shot
    t=$(top 4)
    [ "$t" -ge $(($1 - 1)) ] && [ "$t" -le $(($1 + 1)) ] && return 0
    sleep 0.05
  done
  return 1
}

# load_vertical: GET CHART FILE from the main menu with VERTICAL, back to the menu.
load_vertical() {
  xdotool key Return
  # The name is asked for: the menu's light cyan and yellow are gone.
  until_screen -11 -14 || fail "pareto: GET CHART FILE did not ask for a name"
  xdotool type VERTICAL
  xdotool key Return
  until_shows 11 14 || fail "pareto: no menu after loading VERTICAL"
}

if [ -n "$pareto" ] && [ -x "$pareto" ]; then
  # No sound device here (and no SDL_AUDIODRIVER): the tone is skipped without a word.
  # In the sanitizer build the leak report of the sound and X libraries at exit would
  # stand on standard error too; it is not what this run looks at.
  if launch env -u SDL_AUDIODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      "$pareto" --display=window; then
    until_shows 1 2 4 11 14 15 || fail "pareto: menu lacks the banner's, list's and panel's colours"
    first_top=$(top 4)
    highlight_moves pareto
    # The highlight (red) and the list (blue) one entry down; the blinking cursor is in
    # neither.
    moved="$(top 4) $(count 4) $(count 1)"
    xdotool key Up
    until_red_near "$first_top" || fail "pareto: Up did not bring the highlight back (red from $(top 4))"
    window_top=$(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[2] }')
    # Clicks beside every command: left and right of an entry, the help line, the banner.
    # They change nothing: a Down behind them leaves the menu as the Down before did.
    for spot in "2 10" "40 10" "20 6" "20 23" "30 2" "40 25"; do
      set -- $spot
      click "$(cell_x "$1")" "$(cell_y "$2")"
    done
    xdotool key Down
    until_red_near "${moved%% *}"
    after="$(top 4) $(count 4) $(count 1)"
    [ "$after" = "$moved" ] || fail "pareto: a click beside the commands changed the screen ($moved, then $after)"
    xdotool key Up
    # A click on QUIT / EXIT (row 22) moves the highlight there, a second one chooses it.
    click "$(cell_x 20)" "$(cell_y 22)"
    until_red_near $((window_top + 21 * 192 / 10)) ||
      fail "pareto: a click on QUIT / EXIT did not highlight it (red from $(top 4))"
    click "$(cell_x 20)" "$(cell_y 22)"
    rc=$(until_exit)
    [ "$rc" = 1 ] || fail "pareto: a second click on QUIT / EXIT: exit code $rc, not 1"
    [ -s "$work/stderr" ] && fail "pareto: standard error without a sound device: $(head -3 "$work/stderr")"
  fi

  # The edit menu and a question by mouse: a click on option 8 (plot zeros) changes the
  # chart; at QUIT a click on the Y of the save question saves it. Each step waits for
  # its screen: the main menu takes an Esc with input already behind it for part of a
  # key, not for QUIT.
  if launch "$pareto" --display=window; then
    until_shows 1 4 11 14 || fail "pareto: no menu for the edit menu"
    load_vertical
    xdotool key e Return
    # The edit menu: green, and none of the main menu's light cyan and yellow.
    until_screen +2 -11 -14 || fail "pareto: no edit menu"
    click "$(cell_x 5)" "$(cell_y 11)"  # " 8: - SET PLOT ZEROS ON "
    xdotool key Escape
    until_shows 11 14 || fail "pareto: Esc did not leave the edit menu"
    xdotool key Escape
    # The save question: a red box.
    until_screen "4>30000" || fail "pareto: no save question at QUIT"
    click "$(cell_x 36)" "$(cell_y 12)"  # the Y of " Do you want to save it now? (Y/N): "
    # The name asked for in a blue box, the red one gone.
    until_screen "4<1000" "1>100000" || fail "pareto: Y of the save question did not ask for the name"
    xdotool key Return  # the name offered
    rc=$(until_exit)
    [ "$rc" = 1 ] || fail "pareto: edit menu and save question by mouse: exit code $rc, not 1"
    cmp -s "$chart" "$work/cwd/VERTICAL.BAR" && fail "pareto: the chart was not changed and saved by the clicks"
  fi

  # A plotted chart, shown whole and then in the smallest window: at its own size the
  # picture holds only the palette's colours; shrunk, its one-pixel lines are mixed into
  # their neighbours instead of dropped.
  if launch "$pareto" --display=window; then
    until_shows 1 4 11 14 || fail "pareto: no menu for the chart"
    load_vertical
    xdotool key Down Down Return  # PLOT CHART ON SCREEN
    until_gone 14 || fail "pareto: the chart did not replace the menu"
    [ "$(count 16)" = 0 ] || fail "pareto: the chart at its own size has colours outside the palette"
    xdotool windowsize "$window" 320 240
    mixed=no
    for i in $(seq 600); do
      shot
      [ "$(count 16)" -gt 0 ] && mixed=yes && break
      sleep 0.05
    done
    [ "$mixed" = yes ] || fail "pareto: the chart shrunk to 320x240 lost its thin lines (no pixel mixes them)"
    xdotool key Escape Escape
    rc=$(until_exit)
    [ "$rc" = 1 ] || fail "pareto: chart: exit code $rc, not 1"
  fi

  # Full screen needs a window manager to grant it.
  if command -v evilwm >/dev/null 2>&1; then
    evilwm -fn '*' >"$work/wm.log" 2>&1 &
    wm=$!
    # Up once it has told the screen its desktops (30 s).
    for i in $(seq 600); do
      [ "$(xdotool get_num_desktops 2>/dev/null)" -gt 0 ] 2>/dev/null && break
      sleep 0.05
    done
    mkdir -p "$work/home" "$work/run"
    chmod 700 "$work/run"
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
    root_size=$(xdotool getdisplaygeometry | tr ' ' x)
    # size: the window's size as WIDTHxHEIGHT.
    size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
    # until_size SIZE: the window has that size (30 s).
    until_size() {
      local i
      for i in $(seq 600); do
        [ "$(size)" = "$1" ] && return 0
        sleep 0.05
      done
      return 1
    }
    if launch "$pareto" --display=window; then
      first_size=$(size)
      xdotool key alt+Return
      until_size "$root_size" || fail "pareto: Alt+Enter: window $(size), not the screen's $root_size"
      xdotool key F11
      until_size "$first_size" || fail "pareto: F11: window $(size), not $first_size again"
      xdotool key F11
      until_size "$root_size" || fail "pareto: F11: window $(size), not the screen's $root_size"
      # Esc still quits: the keys around them reached the program as ever, and neither
      # came through as Enter (which would have opened GET CHART FILE).
      xdotool key Escape
      rc=$(until_exit)
      [ "$rc" = 1 ] || fail "pareto: full screen: exit code $rc, not 1"
      mv "$work/cwd" "$work/cwd-before"
      # Ended in full screen, started again: a window, as at the first start.
      if launch "$pareto" --display=window; then
        until_size "$first_size" || fail "pareto: the second start is $(size), not $first_size"
        xdotool key Escape
        until_exit >/dev/null
      fi
      left=$(find "$work/home" -mindepth 1 | head -3)
      [ -z "$left" ] && left=$(ls "$work/cwd-before" | grep -v -x -e chrtmode.dat -e VERTICAL.BAR -e vidmode.dat -e DEVNAME.CNF)
      [ -z "$left" ] || fail "pareto: the window left files behind: $left"
    fi
  else
    echo "SKIP: full screen (evilwm is not installed)"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
