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

for tool in Xvfb xterm xdotool xwd python3 script tmux; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=""
term_pid=""
# stop_xterm: ends the xterm and what runs in it (script outlives a closed xterm, and
# keeps the program waiting on its terminal).
stop_xterm() {
  [ -n "$term_pid" ] || return 0
  local child
  for child in $(cat /proc/"$term_pid"/task/*/children 2>/dev/null); do kill "$child" 2>/dev/null; done
  kill "$term_pid" 2>/dev/null
  wait "$term_pid" 2>/dev/null
  term_pid=""
}
cleanup() {
  stop_xterm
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for i in $(seq 600); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if ! [ -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start"
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"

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
# light red, light magenta and yellow, each on more than 500 pixels (30 s: a loaded
# machine is slow, and a picture that is right comes at once).
until_bars() {
  local start=$SECONDS c lacking
  while :; do
    xwd -root -silent >"$work/shot.xwd"
    read -r -a count <<<"$(count_colours "$work/shot.xwd")"
    lacking=""
    for c in 10 11 12 13 14; do
      [ "${count[$c]:-0}" -gt 500 ] || lacking="$lacking $c (${count[$c]:-0} pixels)"
    done
    [ -z "$lacking" ] && return 0
    [ $((SECONDS - start)) -ge 30 ] && break
    sleep 0.1
  done
  fail "$1: the picture lacks PC colours$lacking"
}

# log_count NAME TEXT: how often the program has written TEXT in its record so far.
log_count() { LC_ALL=C grep -oaF -- "$2" "$work/$1.log" 2>/dev/null | wc -l; }
# until_log NAME TEXT [N]: until the record holds TEXT more than N (0) times (30 s).
until_log() {
  local i
  for i in $(seq 600); do
    [ "$(log_count "$1" "$2")" -gt "${3:-0}" ] && return 0
    sleep 0.05
  done
  return 1
}

# run NAME ARGUMENTS...: the program in an xterm of 80x26 cells, recorded.
run() {
  local name=$1
  shift
  rm -rf "$work/cwd"
  mkdir -p "$work/cwd"
  cp "$charts"/*.BAR "$work/cwd/"
  head -c 181 /dev/zero >"$work/cwd/chrtmode.dat"
  (cd "$work/cwd" && exec xterm -ti vt340 -geometry 80x26 -title "pareto-$name" \
    -e env TERM=xterm-256color PARETO_TODAY=1991-03-05 \
    script -qfc "$pareto --display=terminal $*" "$work/$name.log") 2>/dev/null &
  term_pid=$!
  window=""
  for i in $(seq 600); do
    window=$(xdotool search --name "pareto-$name" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { fail "$name: no xterm window"; return 1; }
  # No window manager: keyboard focus follows the pointer.
  xdotool mousemove --window "$window" 40 40
  until_log "$name" "Make selection" || { fail "$name: main menu never shown"; return 1; }
  xdotool key g Return
  until_log "$name" "Filename :" || { fail "$name: no question for the chart's name"; return 1; }
  xdotool type SALES
  xdotool key Return
  until_log "$name" "Current file = SALES.BAR" || { fail "$name: SALES not loaded"; return 1; }
  xdotool key p Return
  return 0
}

# The sixel pictures in the output, one line each.
sixels() { LC_ALL=C grep -ao $'\x1bP0;0;0q"1;1;[0-9]*;[0-9]*' "$work/$1.log"; }

# until_sixels N: until there are N sixel pictures in the output, the last of another
# size than the first when N > 1 (30 s).
until_sixels() {
  local i
  for i in $(seq 600); do
    [ "$(sixels sixel | wc -l)" -ge "$1" ] &&
      { [ "$1" = 1 ] || [ "$(sixels sixel | head -1)" != "$(sixels sixel | tail -1)" ]; } && return 0
    sleep 0.05
  done
  return 1
}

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
  until_log symbols "SALES BY REGION"
  menus=$(log_count symbols "Make selection")
  xdotool key x
  until_log symbols "Make selection" "$menus" || fail "symbols: no menu after the chart"
  LC_ALL=C grep -qaF $'\x1bP0;0;0q' "$work/symbols.log" && fail "symbols: sixels sent"
  LC_ALL=C grep -qa $'\xe2\x96[\x80-\x9f]' "$work/symbols.log" || fail "symbols: no block symbols"
  grep -qaF "SALES BY REGION" "$work/symbols.log" || fail "symbols: the title is not written as text"
  grep -qaF "142.0" "$work/symbols.log" || fail "symbols: a value is not written as text"
  stop_xterm
fi

# Clicks of the real mouse: beside every command nothing, on QUIT the highlight, again
# the command. xterm's cells here are 6x13 pixels inside a border of 2.
rm -rf "$work/cwd" "$work/rc"
mkdir -p "$work/cwd"
head -c 181 /dev/zero >"$work/cwd/chrtmode.dat"
(cd "$work/cwd" && exec xterm -ti vt340 -geometry 80x26 -title pareto-mouse \
  -e sh -c "script -qefc '$pareto --display=terminal' $work/mouse.log; echo \$? >$work/rc") 2>/dev/null &
term_pid=$!
window=""
for i in $(seq 600); do
  window=$(xdotool search --name pareto-mouse 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
click() { xdotool mousemove --window "$window" $((2 + $1 * 6 + 3)) $((2 + $2 * 13 + 6)) click 1; sleep 0.3; }
if [ -n "$window" ]; then
  # Clicks before the program asks for them are xterm's own.
  until_log mouse $'\e[?1006h' && until_log mouse "Make selection" || fail "mouse: main menu never shown"
  click 60 21
  click 60 21
  [ -s "$work/rc" ] && fail "mouse: clicks beside the commands ended the program"
  click 10 21
  click 10 21
  for i in $(seq 600); do
    [ -s "$work/rc" ] && break
    sleep 0.05
  done
  [ "$(cat "$work/rc" 2>/dev/null)" = 1 ] || fail "mouse: two clicks on QUIT did not quit (exit code $(cat "$work/rc" 2>/dev/null))"
else
  fail "mouse: no xterm window"
fi
stop_xterm

# Inside tmux with passthrough on: tmux passes the questions out and the answers in,
# and the picture out.
rm -rf "$work/cwd"
mkdir -p "$work/cwd"
cp "$charts"/*.BAR "$work/cwd/"
head -c 181 /dev/zero >"$work/cwd/chrtmode.dat"
printf 'set -g allow-passthrough on\n' >"$work/tmux.conf"
tmux_server="pareto-xterm-$$"
(cd "$work/cwd" && exec xterm -ti vt340 -geometry 80x26 -title pareto-tmux \
  -e tmux -L "$tmux_server" -f "$work/tmux.conf" new-session \
  "env PARETO_TODAY=1991-03-05 $pareto --display=terminal; sleep 600") 2>/dev/null &
term_pid=$!
# tmux_shows TEXT: until the pane shows TEXT (30 s).
tmux_shows() {
  local i
  for i in $(seq 600); do
    tmux -L "$tmux_server" capture-pane -p 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
if tmux_shows "Make selection"; then
  tmux -L "$tmux_server" send-keys g Enter
  tmux_shows "Filename :" || fail "tmux: no question for the chart's name"
  tmux -L "$tmux_server" send-keys SALES Enter
  tmux_shows "Current file = SALES.BAR" || fail "tmux: SALES not loaded"
  tmux -L "$tmux_server" send-keys p Enter
  until_bars tmux
else
  fail "tmux: main menu never shown"
fi
tmux -L "$tmux_server" kill-server 2>/dev/null
stop_xterm

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
