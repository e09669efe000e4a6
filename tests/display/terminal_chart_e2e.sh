#!/bin/bash
# Charts in the terminal display, end to end in tmux, read back as a user reads them:
# every title, label and value as text where the chart puts it, the bars in their
# colours, at 80x25 and at 160x50; eight-colour terminals; a terminal too small, one
# that cannot move its cursor, one that never answers; the mouse in the main menu; and
# the terminal's libraries loaded only by the terminal display.
#
#   terminal_chart_e2e.sh PARETO CHARTS_DIR
#
# Exit code 77 (skipped) when tmux or python3 is not installed.
set -u
pareto=$(realpath "$1")
charts=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/e2e.sh
source "$here/../support/e2e.sh"
needs tmux python3

# start NAME COLS ROWS TERM [PROGRAM ARGUMENTS...]: a fresh server and pane in a folder
# holding the charts, a printer chosen.
start() {
  local name=$1 cols=$2 rows=$3 term=$4
  shift 4
  fresh_folder "$charts"/*.BAR
  rm -f "$work/rc"
  tmux_start "$name" "$cols" "$rows" \
    "cd $work/cwd && env TERM=$term PARETO_TODAY=1991-03-05 ${START_ENV:-} $pareto --display=terminal $*; echo \$? >$work/rc; sleep 600"
}
wait_exit() { exit_code "$work/rc"; }
menu="Make selection with"

# plot CHART TITLE: loads the chart and plots it; true once the title is on the screen.
plot() {
  keys G Enter
  wait_for "Filename :" || return 1
  keys "$1" Enter
  wait_for "Current file = $1.BAR" || return 1
  keys P Enter
  wait_for "$2"
}

# The chart's title shows before the rest of it is drawn: the checks below look again
# until what they look for is there (30 s), and fail with what is still missing.

# found SOURCE TEST ITEM...: whether TEST finds every item in what SOURCE prints (in
# seen); those it does not are in missing.
found() {
  local source=$1 test=$2 item
  shift 2
  seen=$($source)
  missing=()
  for item; do "$test" "$item" || missing+=("$item"); done
  [ ${#missing[@]} = 0 ]
}
# until_found MESSAGE SOURCE TEST ITEM...: until every item is found; a failure (MESSAGE
# with the item for %s) for each one that is still missing.
until_found() {
  local message=$1 item
  shift
  poll found "$@" && return 0
  # shellcheck disable=SC2059
  for item in "${missing[@]}"; do fail "$what: $(printf "$message" "$item")"; done
}
read_lines() { screen | python3 "$here/read_screen.py"; }
text_in() { grep -qF -- "$1" <<<"$seen"; }
colour_in() { grep -qE $'\e\\[([0-9;]*;)?('"$1|$(($1 + 10))"')m' <<<"$seen"; }

# has TEXT...: each text is on a row, or on a column read upwards.
has() { until_found "'%s' is not on the screen" read_lines text_in "$@"; }
# has_colour ANSI...: each colour shows somewhere, as a foreground or a background.
has_colour() { until_found "colour %s not shown" colours colour_in "$@"; }

# on_row N TEXT: the text is on the row where the chart puts it: row N (1-based) of 25,
# in proportion on a larger terminal, give or take two rows.
near_row() { screen | sed -n "$(($1 > 2 ? $1 - 2 : 1)),$(($1 + 2))p" | grep -qF -- "$2"; }
on_row() {
  local n=$((($1 * rows + 12) / 25))
  poll near_row "$n" "$2" || fail "$what: '$2' not near row $n"
}

# --- Charts at two sizes ---
for size in 80x25 160x50; do
  cols=${size%x*}
  rows=${size#*x}
  start "charts-$size" "$cols" "$rows" tmux-256color
  if ! wait_for "$menu"; then
    fail "$size: main menu never shown"
    continue
  fi
  what="$size vertical chart"
  if plot SALES "SALES BY REGION"; then
    has "first quarter 1991" "120.0" "85.5" "60.0" "142.0" "30.0" "12.0" \
      NORTH SOUTH EAST WEST CENTRAL EXPORT UNITS REGION "Source: branch reports" "3/5/91" SALES
    on_row 2 "SALES BY REGION"
    on_row 3 "first quarter 1991"
    on_row 24 "Source: branch reports"
    # The bars' colours: light green, light cyan, light red, light magenta, yellow, white.
    has_colour 92 96 91 95 93 97
    screen | LC_ALL=C grep -q $'\xe2\x96[\x80-\x9f]' || fail "$what: no block symbols"
  else
    fail "$what: never shown"
  fi
  keys x
  wait_for "$menu" || fail "$size: menu not back after the chart"
  what="$size horizontal Pareto chart"
  if plot DEFECTS "DEFECTS BY CAUSE"; then
    has "line 3, week 12" SOLDER PLACEMENT DAMAGE MISSING "WRONG PART" OTHER \
      "48.0 [48.0%]" "20.0 [68.0%]" "12.0 [80.0%]" "10.0 [90.0%]" "7.0 [97.0%]" "3.0 [100.0%]" \
      "Total = 100.0" "Sample of 400 boards"
  else
    fail "$what: never shown"
  fi
  keys x
  wait_for "$menu" || fail "$size: menu not back after the chart"
  what="$size pie"
  if plot SHARE "MARKET SHARE"; then
    has 1990 ACME GLOBAL UNITED NATIONAL OTHERS "35.0 ( 35.0% )" "25.0 ( 25.0% )"
  else
    fail "$what: never shown"
  fi
  keys x
  wait_for "$menu" || fail "$size: menu not back after the pie"
done

# --- Texts alone, and a resize in the middle of a picture ---
start text-only 80 25 tmux-256color --graphics=text
what="--graphics=text"
if wait_for "$menu" && plot SALES "SALES BY REGION"; then
  has "120.0" NORTH
  screen | LC_ALL=C grep -q $'\xe2\x96[\x80-\x9f]' && fail "$what: shapes drawn"
  tmux -L "$server" resize-window -x 100 -y 30
  sleep 0.3  # time to start a picture at that size
  tmux -L "$server" resize-window -x 80 -y 25
  has "SALES BY REGION" "120.0"
  keys x
  wait_for "$menu" || fail "$what: menu not back"
else
  fail "$what: chart never shown"
fi

# --- Eight colours: grey and white as white, never yellow ---
for term in screen screen-256color; do
  what="TERM=$term"
  start "colours-$term" 80 25 "$term"
  if wait_for "$menu"; then
    # tmux writes an attribute where it changes: the banner's is on the rows before it.
    banner=$(colours | sed -n 1,2p)
    grep -qF $'\e[33m' <<<"$banner" && fail "$what: the white banner is yellow"
    if [ "$term" = screen ]; then
      grep -qF $'\e[1m\e[37m' <<<"$banner" || fail "$what: the bright white banner is not bold white"
    else
      grep -qF $'\e[97m' <<<"$banner" || fail "$what: the banner is not bright white"
    fi
    if plot SALES "SALES BY REGION"; then
      colours | sed -n 1,3p | grep -qF $'\e[33m' && fail "$what: the white titles are yellow"
    else
      fail "$what: chart never shown"
    fi
  else
    fail "$what: main menu never shown"
  fi
done

# --- A terminal that cannot move its cursor is refused ---
out=$(cd "$work" && TERM=dumb script -qec "stty cols 80 rows 25; $pareto --display=terminal" /dev/null </dev/null 2>&1)
rc=$?
[ "$rc" = 2 ] || fail "TERM=dumb: exit code $rc, not 2"
grep -q "cannot move the cursor" <<<"$out" || fail "TERM=dumb: no message naming the reason: '$out'"
[ "$(grep -c . <<<"$out")" = 1 ] || fail "TERM=dumb: the message is not one line: '$out'"

# --- Too small: a notice, and the screen back with the keys typed meanwhile ---
start small 60 20 tmux-256color
what="60x20"
if wait_for "Terminal too small: 60 x 20"; then
  wait_for "The program needs 80 x 25." || fail "$what: the size needed is not said"
  keys Down
  sleep 0.2
  tmux -L "$server" resize-window -x 80 -y 25
  wait_for "$menu" || fail "$what: the screen did not come back at 80x25"
  wait_for "Display chart labels and values on screen." || fail "$what: the key typed meanwhile was lost"
else
  fail "$what: no size notice ($(screen | grep -v '^ *$' | head -3))"
fi

# --- The mouse in the main menu ---
start mouse 80 25 xterm-256color
what="mouse"
if wait_for "$menu"; then
  keys -l $'\e[<65;11;10M'  # the wheel, down: the highlight moves
  wait_for "Display chart labels and values on screen." || fail "$what: the wheel did not move the highlight"
  keys -l $'\e[<0;60;22M'  # beside every command: nothing
  sleep 0.2
  wait_for "Display chart labels and values on screen." || fail "$what: a click beside the commands did something"
  keys -l $'\e[<0;11;22M'  # on QUIT: the highlight goes there
  wait_for "Exit to the Talven Graphics Menu, or DOS." || fail "$what: a click did not move the highlight"
  keys -l $'\e[<0;11;22M'  # again: chosen
  rc=$(wait_exit)
  [ "$rc" = 1 ] || fail "$what: a second click on QUIT did not quit (exit code $rc)"
else
  fail "$what: main menu never shown"
fi

# --- A terminal that never answers: the symbols after a short wait ---
# script's terminal has no emulator behind it: nobody answers the display's questions.
what="silent terminal"
log="$work/silent.log"
rm -f "$log"
(
  cd "$work/cwd" || exit
  {
    until_log "$log" "$menu"
    printf 'G\r'
    until_log "$log" "Filename :"
    printf 'SALES\r'
    until_log "$log" "Current file = SALES.BAR"
    printf 'P\r'
    until_log "$log" "SALES BY REGION"
    menus=$(log_count "$log" "$menu")
    printf 'x'
    until_log "$log" "$menu" "$menus"
    printf '\x1b'
    sleep 0.3  # the Esc read on its own, before the end of the input
  } | TERM=xterm-256color timeout 60 script -qfec "stty cols 80 rows 25; $pareto --display=terminal" "$work/silent.log" >/dev/null 2>&1
)
LC_ALL=C grep -q $'\xe2\x96[\x80-\x9f]' "$work/silent.log" || fail "$what: no block symbols"
grep -qF "SALES BY REGION" "$work/silent.log" || fail "$what: the title is not written"
LC_ALL=C grep -qF $'\x1bPq' "$work/silent.log" && fail "$what: sixels sent"
LC_ALL=C grep -qF $'\x1bP0;0;0q' "$work/silent.log" && fail "$what: sixels sent"

# --- Libraries: only the terminal display loads curses ---
what="libraries"
ldd "$pareto" | grep -qE 'ncurses|tinfo|chafa|glib|SDL' && fail "$what: the program links display libraries: $(ldd "$pareto")"
for run in "--version" "--help" "render --out=$work/r.png $work/cwd/SALES.BAR" "--display=headless --keys=/dev/null"; do
  # shellcheck disable=SC2086
  loaded=$(cd "$work/cwd" && LD_DEBUG=files "$pareto" $run 2>&1 >/dev/null | grep -oE 'file=[^ ]*(ncurses|tinfo|chafa|glib|SDL)[^ ]*' | sort -u)
  [ -z "$loaded" ] && continue
  fail "$what: 'pareto $run' loads $loaded"
done
# A curses that cannot be loaded: a clear message and exit code 2; render still works.
mkdir -p "$work/broken"
head -c 100 /dev/urandom >"$work/broken/libncursesw.so.6"
out=$(cd "$work/cwd" && LD_LIBRARY_PATH="$work/broken" TERM=xterm-256color script -qec "$pareto --display=terminal" /dev/null </dev/null 2>&1)
rc=$?
[ "$rc" = 2 ] || fail "$what: a broken curses gives exit code $rc, not 2"
grep -qF "libncursesw6" <<<"$out" || fail "$what: the message does not name the package: '$out'"
(cd "$work/cwd" && LD_LIBRARY_PATH="$work/broken" "$pareto" render --out="$work/r2.png" SALES.BAR) ||
  fail "$what: render fails without curses"
[ -s "$work/r2.png" ] || fail "$what: render wrote no picture without curses"

finish
