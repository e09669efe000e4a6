#!/bin/bash
# The terminal display in a terminal that draws sixels (xterm as a VT340, on a virtual X
# server): the program asks, gets its answer, and draws the chart as a sixel picture in
# the chart's colours; a resize draws it again at the new size; with --graphics=symbols
# the same chart comes as block symbols with its texts. The program's output is recorded
# through script. Inside tmux with passthrough on, the picture still comes. Clicks of
# the mouse choose a main-menu command.
#
#   terminal_xterm_e2e.sh PARETO CHARTS_DIR
#
# Exit code 77 (skipped) when Xvfb, xterm, xdotool, xwd, python3 or tmux is not installed.
set -u
pareto=$(realpath "$1")
charts=$(realpath "$2")
# shellcheck source=../support/e2e.sh
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
needs Xvfb xterm xdotool xwd python3 script tmux
start_xvfb 1280x1024
term_pid=""
# stop_xterm: ends the xterm and what runs in it (script outlives a closed xterm, and
# keeps the program waiting on its terminal).
stop_xterm() {
  stop "$term_pid"
  term_pid=""
}
# xterm_run TITLE COMMAND...: an xterm of 80x26 cells as a VT340 in $work/cwd, running
# the command; waits for its window.
xterm_run() {
  local title=$1
  shift
  (cd "$work/cwd" && exec xterm -ti vt340 -geometry 80x26 -title "$title" -e "$@") 2>/dev/null &
  term_pid=$!
  started+=("$term_pid")
  until_window "$title"
}

# The PC colours in a screenshot, within a step of the sixels' percent scale: how many
# pixels of each.
count_colours() {
  python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
head = struct.unpack(">25I", data[:100])
width, height, line = head[4], head[5], head[12]
start = head[0] + head[19] * 12
pc = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
near = {}
for i, c in enumerate(pc):
    for dr in (-2, -1, 0, 1, 2):
        for dg in (-2, -1, 0, 1, 2):
            for db in (-2, -1, 0, 1, 2):
                r, g, b = (c >> 16) + dr, ((c >> 8) & 255) + dg, (c & 255) + db
                near[(r, g, b)] = i
counts = [0] * 16
for y in range(height):
    row = data[start + y * line:start + y * line + width * 4]
    for x in range(0, width * 4, 4):
        i = near.get((row[x + 2], row[x + 1], row[x]))
        if i is not None:
            counts[i] += 1
print(" ".join(str(n) for n in counts))
EOF
}

# until_bars WHAT: screenshots until the chart's bars show, light green, light cyan,
# light red, light magenta and yellow, each on more than 500 pixels.
bars_shown() {
  local c count
  xwd -root -silent >"$work/shot.xwd"
  read -r -a count <<<"$(count_colours "$work/shot.xwd")"
  lacking=""
  for c in 10 11 12 13 14; do
    [ "${count[$c]:-0}" -gt 500 ] || lacking="$lacking $c (${count[$c]:-0} pixels)"
  done
  [ -z "$lacking" ]
}
until_bars() { poll bars_shown || fail "$1: the picture lacks PC colours$lacking"; }

# run NAME ARGUMENTS...: the program in an xterm, recorded, with SALES plotted.
run() {
  local name=$1
  log="$work/$1.log"
  shift
  fresh_folder "$charts"/*.BAR
  xterm_run "pareto-$name" env TERM=xterm-256color PARETO_TODAY=1991-03-05 \
    script -qfc "$pareto --display=terminal $*" "$log" || { fail "$name: no xterm window"; return 1; }
  until_log "$log" "Make selection" || { fail "$name: main menu never shown"; return 1; }
  xdotool key g Return
  until_log "$log" "Filename :" || { fail "$name: no question for the chart's name"; return 1; }
  xdotool type SALES
  xdotool key Return
  until_log "$log" "Current file = SALES.BAR" || { fail "$name: SALES not loaded"; return 1; }
  xdotool key p Return
  return 0
}

# The sixel pictures in the output, one line each.
sixels() { LC_ALL=C grep -ao $'\x1bP0;0;0q"1;1;[0-9]*;[0-9]*' "$work/$1.log"; }

# until_sixels N: until there are N sixel pictures in the output, the last of another
# size than the first when N > 1.
sixels_drawn() {
  [ "$(sixels sixel | wc -l)" -ge "$1" ] &&
    { [ "$1" = 1 ] || [ "$(sixels sixel | head -1)" != "$(sixels sixel | tail -1)" ]; }
}
until_sixels() { poll sixels_drawn "$1"; }

if run sixel; then
  until_sixels 1 || fail "sixel: no sixel picture in the output"
  until_bars sixel
  xdotool windowsize "$window" 1000 700
  until_sixels 2
  [ "$(sixels sixel | wc -l)" -ge 2 ] || fail "sixel: no new picture after a resize"
  first=$(sixels sixel | head -1)
  last=$(sixels sixel | tail -1)
  [ "$first" != "$last" ] || fail "sixel: the picture after the resize has the old size"
  stop_xterm
fi

if run symbols --graphics=symbols; then
  # A key ends the chart once it is written whole, and the menu comes back.
  until_log "$log" "SALES BY REGION"
  menus=$(log_count "$log" "Make selection")
  xdotool key x
  until_log "$log" "Make selection" "$menus" || fail "symbols: no menu after the chart"
  LC_ALL=C grep -qaF $'\x1bP0;0;0q' "$work/symbols.log" && fail "symbols: sixels sent"
  LC_ALL=C grep -qa $'\xe2\x96[\x80-\x9f]' "$work/symbols.log" || fail "symbols: no block symbols"
  grep -qaF "SALES BY REGION" "$work/symbols.log" || fail "symbols: the title is not written as text"
  grep -qaF "142.0" "$work/symbols.log" || fail "symbols: a value is not written as text"
  stop_xterm
fi

# Clicks of the real mouse: beside every command nothing, on QUIT the highlight, again
# the command. xterm's cells here are 6x13 pixels inside a border of 2.
fresh_folder
rm -f "$work/rc"
xterm_run pareto-mouse sh -c "script -qefc '$pareto --display=terminal' $work/mouse.log; echo \$? >$work/rc"
click() { xdotool mousemove --window "$window" $((2 + $1 * 6 + 3)) $((2 + $2 * 13 + 6)) click 1; sleep 0.3; }
if [ -n "$window" ]; then
  # Clicks before the program asks for them are xterm's own.
  until_log "$work/mouse.log" $'\e[?1006h' && until_log "$work/mouse.log" "Make selection" ||
    fail "mouse: main menu never shown"
  click 60 21
  click 60 21
  [ -s "$work/rc" ] && fail "mouse: clicks beside the commands ended the program"
  click 10 21
  click 10 21
  rc=$(exit_code "$work/rc")
  [ "$rc" = 1 ] || fail "mouse: two clicks on QUIT did not quit (exit code $rc)"
else
  fail "mouse: no xterm window"
fi
stop_xterm

# Inside tmux with passthrough on: tmux passes the questions out and the answers in,
# and the picture out.
fresh_folder "$charts"/*.BAR
printf 'set -g allow-passthrough on\n' >"$work/tmux.conf"
server="pareto-xterm-$$"
servers+=("$server")
xterm_run pareto-tmux tmux -L "$server" -f "$work/tmux.conf" new-session \
  "env PARETO_TODAY=1991-03-05 $pareto --display=terminal; sleep 600"
if wait_for "Make selection"; then
  keys g Enter
  wait_for "Filename :" || fail "tmux: no question for the chart's name"
  keys SALES Enter
  wait_for "Current file = SALES.BAR" || fail "tmux: SALES not loaded"
  keys p Enter
  until_bars tmux
else
  fail "tmux: main menu never shown"
fi
tmux -L "$server" kill-server 2>/dev/null
stop_xterm

finish
