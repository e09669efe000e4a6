#!/bin/bash
# The window display end to end on a virtual X server: the window shows the screen in
# the PC colours, injected keys move the highlight, the graphics screen shows and the
# text screen comes back, Esc ends with exit code 1. With the program itself: mouse
# clicks choose from the menu, carry out an edit-menu option and answer the save
# question, and clicks beside change nothing; a chart shrunk with the window keeps its
# thin lines; no sound device means no word on standard error; a kill or a hang-up ends
# the program at once in the menu, in a question and under a chart, and so does the end
# of the X server, and one out of reach sends it to the terminal; under a window manager
# Alt+Enter and F11 switch full screen on and off, and the next start is a window again,
# with nothing written to the home folder.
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
# shellcheck source=../support/e2e.sh
source "$here/../support/e2e.sh"
# In the sanitizer build, the desktop libraries' own leaks are left out of its report,
# and so is the list of what was left out (standard error is read below).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../lsan.supp}:print_suppressions=0"

needs Xvfb xdotool xwd
start_xvfb 1024x768
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

title="TALVEN GRAPHICS PARETO CHART"
app=""
# Each step waits for the screen the one before it left; after a wrong one the rest would
# only wait out their bounds, minutes on a loaded machine.
# shellcheck disable=SC2034  # read by fail
first_failure_ends=1

# launch COMMAND...: runs it in a fresh folder holding VERTICAL.BAR, its exit code to
# $work/rc, and waits for its window.
launch() {
  fresh_folder
  cp "$chart" "$work/cwd/VERTICAL.BAR"
  rm -f "$work/rc"
  # The last program's window may outlive it for a moment (the X server ends it when it
  # sees the connection close): it must not be taken for the new one's.
  poll window_gone || { fail "$1: the last program's window is still there"; return 1; }
  spawn sh -c 'cd "$0" && "$@" >"$0/../stdout" 2>"$0/../stderr"; echo $? >"$0/../rc"' "$work/cwd" "$@"
  app=$spawned
  until_window "$title" || {
    fail "$1: no window (exit code $(cat "$work/rc" 2>/dev/null || echo none: still running);" \
      "standard error: $(head -5 "$work/stderr"))"
    return 1
  }
  xdotool windowfocus "$window" 2>/dev/null
  return 0
}
# program_pid: the launched program's own process id.
program_pid() { descendants "$app" | head -1; }
window_gone() { ! found_window "$title"; }

# The screenshot's colours: "INDEX COUNT TOP BOTTOM" for the 16 PC colours.
shot() {
  xwd -root -silent >"$work/shot.xwd" && "$xwd_colors" "$work/shot.xwd" >"$work/colours"
}
count() { awk -v c="$1" '$1 == c { print $2 }' "$work/colours"; }
top() { awk -v c="$1" '$1 == c { print $3 }' "$work/colours"; }
height() { awk -v c="$1" '$1 == c { print $4 - $3 + 1 }' "$work/colours"; }

# A condition on a screenshot: a PC colour that must be on the screen ("+C"), off it
# ("-C"), or seen on more or fewer pixels than a count ("C>N", "C<N"). screen_is
# CONDITION... takes a screenshot and tells whether all hold; those that do not are in
# unmet.
screen_is() {
  local c n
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
  [ -z "$unmet" ]
}
# until_screen CONDITION...: screenshots until every condition holds.
until_screen() {
  poll screen_is "$@" && return 0
  echo "screen not as awaited:$unmet"
  return 1
}
# until_shows COLOUR...: until all those PC colours are on the screen.
until_shows() { until_screen "${@/#/+}"; }
# until_gone COLOUR: until that colour has left the screen.
until_gone() { until_screen "-$1"; }

# until_exit: the program's exit code once it has ended.
until_exit() {
  exit_code "$work/rc"
  app=""
}

# highlight_moves: Down moves the red highlight bar further down the screen.
red_below() { shot; [ "$(top 4)" -gt "$1" ]; }
highlight_moves() {
  local before
  before=$(top 4)
  xdotool key Down
  poll red_below "$before" || fail "$1: Down did not move the highlight (red from row $before to $(top 4))"
}

# PC colours: 1 blue, 2 green, 4 red, 11 light cyan, 14 yellow, 15 white.
if launch "$probe" window; then
  until_shows 1 4 11 14 15 || fail "probe: screen lacks the banner's and list's colours"
  highlight_moves probe
  # A smaller window shows the same picture smaller.
  height_before=$(height 4)
  red_shrunk() { shot; [ "$(count 4)" -gt 0 ] && [ $(($(height 4) * 10)) -lt $((height_before * 7)) ]; }
  xdotool windowsize "$window" 640 240
  poll red_shrunk || fail "probe: resized window did not scale the picture (red $height_before rows, then $(height 4))"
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
# screen row.
red_near() { shot; local t; t=$(top 4); [ "$t" -ge $(($1 - 1)) ] && [ "$t" -le $(($1 + 1)) ]; }
until_red_near() { poll red_near "$1"; }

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
  if launch env -u SDL_AUDIODRIVER "$pareto" --display=window; then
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
    until_screen "16>0" || fail "pareto: the chart shrunk to 320x240 lost its thin lines (no pixel mixes them)"
    xdotool key Escape Escape
    rc=$(until_exit)
    [ "$rc" = 1 ] || fail "pareto: chart: exit code $rc, not 1"
  fi

  # A kill or a hang-up ends the program wherever it waits, with the signal's own exit
  # status, and its window goes with it. (The interrupt signal is set back to its default
  # action: a script's background commands are started with it ignored.)
  signal_cases=(
    "TERM 143 menu" "HUP 129 menu" "INT 130 menu"
    "TERM 143 question" "HUP 129 question"
    "TERM 143 chart" "INT 130 chart"
  )
  for c in "${signal_cases[@]}"; do
    set -- $c
    what="pareto: SIG$1 in the $3"
    launch env --default-signal=INT "$pareto" --display=window || continue
    until_shows 1 4 11 14 || fail "$what: no menu"
    case $3 in
      question)
        xdotool key Return
        until_screen -11 -14 || fail "$what: GET CHART FILE did not ask for a name"
        ;;
      chart)
        load_vertical
        xdotool key Down Down Return
        until_gone 14 || fail "$what: the chart did not replace the menu"
        ;;
    esac
    kill -"$1" "$(program_pid)"
    rc=$(until_exit)
    [ "$rc" = "$2" ] || fail "$what: exit code $rc, not $2"
    poll window_gone || fail "$what: the window is still there"
  done
fi

# Full screen needs a window manager to grant it.
if [ -n "$pareto" ] && [ -x "$pareto" ] && command -v evilwm >/dev/null 2>&1; then
  spawn evilwm -fn '*' >"$work/wm.log" 2>&1
  # Up once it has told the screen its desktops.
  has_desktops() { [ "$(xdotool get_num_desktops 2>/dev/null)" -gt 0 ] 2>/dev/null; }
  poll has_desktops
  mkdir -p "$work/home" "$work/run"
  chmod 700 "$work/run"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
  root_size=$(xdotool getdisplaygeometry | tr ' ' x)
  # size: the window's size as WIDTHxHEIGHT.
  size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
  sized() { [ "$(size)" = "$1" ]; }
  if launch "$pareto" --display=window; then
    first_size=$(size)
    xdotool key alt+Return
    poll sized "$root_size" || fail "pareto: Alt+Enter: window $(size), not the screen's $root_size"
    xdotool key F11
    poll sized "$first_size" || fail "pareto: F11: window $(size), not $first_size again"
    xdotool key F11
    poll sized "$root_size" || fail "pareto: F11: window $(size), not the screen's $root_size"
    # Esc still quits: the keys around them reached the program as ever, and neither
    # came through as Enter (which would have opened GET CHART FILE).
    xdotool key Escape
    rc=$(until_exit)
    [ "$rc" = 1 ] || fail "pareto: full screen: exit code $rc, not 1"
    mv "$work/cwd" "$work/cwd-before"
    # Ended in full screen, started again: a window, as at the first start.
    if launch "$pareto" --display=window; then
      poll sized "$first_size" || fail "pareto: the second start is $(size), not $first_size"
      xdotool key Escape
      until_exit >/dev/null
    fi
    left=$(find "$work/home" -mindepth 1 | head -3)
    [ -z "$left" ] && left=$(ls "$work/cwd-before" | grep -v -x -e chrtmode.dat -e VERTICAL.BAR -e vidmode.dat -e DEVNAME.CNF)
    [ -z "$left" ] || fail "pareto: the window left files behind: $left"
  fi
elif [ -n "$pareto" ]; then
  echo "SKIP: full screen (evilwm is not installed)"
fi

# An X server out of reach: the program says so and turns to the terminal (none here:
# exit code 2), rather than drawing, unseen, where no key can reach it.
if [ -n "$pareto" ] && [ -x "$pareto" ]; then
  fresh_folder
  (cd "$work/cwd" && DISPLAY=:9999 exec timeout 60 "$pareto" --display=window </dev/null >/dev/null 2>"$work/stderr")
  rc=$?
  grep -q "no window can be opened here" "$work/stderr" && [ "$rc" = 2 ] ||
    fail "pareto: no X server: exit code $rc, not 2 (standard error: $(tail -3 "$work/stderr"))"
fi

# The X server going away (the session closed) ends the program as a hang-up does.
if [ -n "$pareto" ] && [ -x "$pareto" ] && launch "$pareto" --display=window; then
  until_shows 1 4 11 14 || fail "pareto: no menu before the X server ends"
  stop "$xvfb"
  rc=$(until_exit)
  [ "$rc" = 129 ] || fail "pareto: the X server ended: exit code $rc, not 129"
fi

finish
