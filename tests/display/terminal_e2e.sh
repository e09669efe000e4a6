#!/bin/bash
# The terminal display end to end, in tmux: what the screen shows, the PC codes that
# keys arrive as (under two terminal types), Esc told from Alt, the terminal given back
# after a normal exit, a crash and a kill, and the graphics screen as block symbols. The
# program itself ends when killed in a question and when its terminal closes.
#
#   terminal_e2e.sh PROBE [PARETO]
#
# PROBE is display_probe; PARETO, when given, is the program itself. Each run has its
# own tmux server. Exit code 77 (skipped) when tmux is not installed.
set -u
probe=$(realpath "$1")
pareto=${2:+$(realpath "$2")}
# shellcheck source=../support/e2e.sh
source "$(dirname "$(realpath "$0")")/../support/e2e.sh"
needs tmux

# Runs a command in the pane and records its exit code and whether the terminal's modes
# afterwards are those from before; the pane stays open to be looked at.
cat >"$work/run.sh" <<'EOF'
#!/bin/sh
cd "$RUN_DIR" || exit 99
[ -n "${IGNORE_HUP:-}" ] && trap '' HUP
before=$(stty -g)
"$@"
rc=$?
after=$(stty -g)
[ "$before" = "$after" ] && echo same >"$OUT/modes" || echo changed >"$OUT/modes"
echo "$rc" >"$OUT/rc"
exec sleep 600
EOF

# start NAME TERM COMMAND...: a fresh server and pane, no locale in the environment.
start() {
  local name=$1 term=$2
  shift 2
  rm -rf "$work/out"
  mkdir -p "$work/out"
  fresh_folder
  tmux_start "$name" 80 25 \
    "env -u LANG -u LC_ALL -u LC_CTYPE TERM=$term ${START_ENV:-} OUT=$work/out RUN_DIR=$work/cwd sh $work/run.sh $*"
}
# wait_exit: the command's exit code, once it has ended.
wait_exit() { exit_code "$work/out/rc"; }
# The terminal is left as it was found: same modes, main screen, cursor shown.
check_given_back() {
  local what=$1
  [ "$(cat "$work/out/modes" 2>/dev/null)" = same ] || fail "$what: terminal modes not restored"
  [ "$(tmux -L "$server" display -p '#{alternate_on}')" = 0 ] || fail "$what: still on the alternate screen"
  [ "$(tmux -L "$server" display -p '#{cursor_flag}')" = 1 ] || fail "$what: cursor left hidden"
}

banner="TALVEN GRAPHICS PARETO CHART"
# wait_drawn: until the probe's screen is there whole: its banner, and its process id
# on the last row, which the terminal is sent last.
wait_drawn() { wait_for "$banner" && wait_for "PID "; }
# until_read PID BYTES: until the process has read more than BYTES bytes in all, or has
# ended.
read_bytes() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io" 2>/dev/null; }
read_more() { [ ! -e "/proc/$1" ] || [ "$(read_bytes "$1")" -gt "$2" ] 2>/dev/null; }
until_read() { poll read_more "$@"; }
# probe_pid: the probe's process id, from its last row.
probe_pid() { row 25 | sed -n 's/^PID \([0-9]*\).*/\1/p'; }

# --- The screen and its colours, with no locale in the environment ---
start screen tmux-256color "$probe" terminal
if wait_drawn; then
  [ "$(row 1)" = "              ┌──────────────────────────────────────────────────┐              " ] ||
    fail "box not drawn in code page 437 characters: '$(row 1)'"
  esc=$'\e'
  [[ "$(colours | sed -n 2p)" =~ $esc\[97m[^$esc]*TALVEN ]] || fail "banner is not white"
  colours | sed -n 1,4p | grep -qF $'\e[40m' || fail "banner is not on black"
  colours | sed -n 1,4p | grep -qE $'\e\\[(4[1-7]|10[0-7])m' && fail "banner box is not all on black"
  colours | sed -n 1p | grep -qF $'\e[96m' || fail "box is not light cyan"
  colours | sed -n 10p | grep -qF $'\e[41m' || fail "highlight is not on red"
  colours | sed -n 9p | grep -qF $'\e[93m\e[44m' || fail "entries are not yellow on blue"
  keys Escape
  rc=$(wait_exit)
  [ "$rc" = 1 ] || fail "Esc: exit code $rc, not 1"
  check_given_back "Esc"
else
  fail "banner never shown"
fi

# --- Keys arrive as their PC codes ---
key_cases=(
  "F1=0 59" "F5=0 63" "F10=0 68" "BTab=0 15" "M-1=0 120" "M-5=0 124" "M-0=0 129"
  "Home=0 71" "End=0 79" "PPage=0 73" "NPage=0 81" "DC=0 83" "IC=0 82"
  "Up=0 72" "Down=0 80" "Left=0 75" "Right=0 77"
  "C-c=3" "C-a=1" "C-z=26" "C-s=19" "Enter=13" "Tab=9" "BSpace=8" "q=113"
)
for term in tmux-256color xterm-256color; do
  start "keys-$term" "$term" "$probe" terminal
  wait_drawn || { fail "$term: banner never shown"; continue; }
  pid=$(probe_pid)
  n=0
  for c in "${key_cases[@]}"; do
    key=${c%%=*}
    want=${c#*=}
    n=$((n + 1))
    keys "$key"
    if ! wait_for "KEY $n: "; then
      fail "$term: $key gave no key (row 24: '$(row 24)')"
      n=$(row 24 | sed -n 's/^KEY \([0-9]*\):.*/\1/p')
      n=${n:-0}
      continue
    fi
    got=$(row 24 | sed -n 's/^KEY [0-9]*: \(.*[^ ]\) *$/\1/p')
    [ "$got" = "$want" ] || fail "$term: $key arrived as '$got', not '$want'"
  done
  # A character outside ASCII arrives as its code-page-437 byte.
  n=$((n + 1))
  keys -l "é"
  wait_for "KEY $n: 130 " || fail "$term: é did not arrive as 130 (row 24: '$(row 24)')"
  # Esc alone, then a key 50 ms after the program has read it: Esc, not Alt with that
  # key. (Sent while the program is kept from running, both would come as one.)
  before=$(read_bytes "$pid")
  keys Escape
  until_read "$pid" "$before" || fail "$term: Esc never read"
  sleep 0.05
  keys x
  rc=$(wait_exit)
  [ "$rc" = 1 ] || fail "$term: Esc then x: exit code $rc, not 1 (row 24: '$(row 24)')"
  check_given_back "$term"
done

# --- Up and Down move the highlight ---
start highlight tmux-256color "$probe" terminal
if wait_drawn; then
  keys Down
  wait_for "KEY 1: " || fail "Down never arrived"
  # The key's row is drawn after the entries.
  wait_for "PID " || fail "Down: screen not drawn whole"
  colours | sed -n 11p | grep -qF $'\e[41m' || fail "Down did not move the highlight to entry 5"
  colours | sed -n 10p | grep -qF $'\e[41m' && fail "Down left entry 4 highlighted"
  keys Escape
  wait_exit >/dev/null
fi

# --- The terminal is given back when the program dies ---
for c in "c=139=crash signal" "a=134=abort"; do
  key=${c%%=*}
  rest=${c#*=}
  want=${rest%%=*}
  what=${rest#*=}
  start "dies-$key" tmux-256color "$probe" terminal
  wait_for "$banner" || { fail "$what: banner never shown"; continue; }
  keys "$key"
  rc=$(wait_exit)
  [ "$rc" = "$want" ] || fail "$what: exit code $rc, not $want"
  check_given_back "$what"
done
start killed tmux-256color "$probe" terminal
if wait_for "PID "; then
  pid=$(probe_pid)
  kill -TERM "$pid"
  rc=$(wait_exit)
  [ "$rc" = 143 ] || fail "SIGTERM: exit code $rc, not 143"
  check_given_back "SIGTERM"
else
  fail "killed: banner never shown"
fi

# A terminal that goes away while the program waits ends it, also with hang-ups ignored.
START_ENV=IGNORE_HUP=1 start hangup tmux-256color "$probe" terminal
if wait_for "PID "; then
  pid=$(probe_pid)
  tmux -L "$server" kill-server
  rc=$(wait_exit)
  [ "$rc" = 0 ] || fail "terminal gone: exit code $rc, not 0"
  [ "$rc" = none ] && kill -KILL "$pid" 2>/dev/null  # it would wait on forever
else
  fail "hangup: banner never shown"
fi

# --- A resized terminal gets the whole screen again ---
start resized tmux-256color "$probe" terminal
if wait_drawn; then
  before=$(screen)
  tmux -L "$server" resize-window -x 100 -y 30
  tmux -L "$server" resize-window -x 80 -y 25
  keys Down
  wait_for "KEY 1: 0 80" || fail "resized: Down did not arrive"
  # The redraw for the last size may come after the key.
  redrawn() { [ "$(sed '10,11d;24d' <<<"$before")" = "$(screen | sed '10,11d;24d')" ]; }
  poll redrawn || fail "resized: screen not redrawn whole"
  keys Escape
  wait_exit >/dev/null
fi

# --- The graphics screen as block symbols, and the text screen back after it ---
start graphics tmux-256color "$probe" terminal
if wait_drawn; then
  before=$(screen | sed '24d')
  keys g
  # The bands: red, green, blue, yellow, as the terminal's own colours (a full block in
  # the colour, or a blank on it), once the picture is there whole.
  symbols_shown() {
    local picture codes
    picture=$(colours)
    lacking=""
    for codes in 31/41 32/42 34/44 93/103; do
      grep -qE $'\e\\[('"${codes%/*}|${codes#*/}"')m' <<<"$picture" || lacking="$lacking $codes"
    done
    [ -z "$lacking" ] && ! shows "$banner" && screen | LC_ALL=C grep -q $'\xe2\x96[\x80-\x9f]'
  }
  poll symbols_shown || fail "graphics screen not shown as block symbols (lacking colours:${lacking:- none})"
  keys Enter
  if wait_for "$banner"; then
    # The rest of the screen follows the banner.
    unchanged() { [ "$before" = "$(screen | sed '24d')" ]; }
    poll unchanged || fail "text screen not the same after the graphics screen"
  else
    fail "text screen not back after the graphics screen"
  fi
  keys Escape
  wait_exit >/dev/null
fi

# --- The program itself ---
if [ -n "$pareto" ] && [ -x "$pareto" ]; then
  start pareto tmux-256color "$pareto" --display=terminal
  if wait_for "$banner"; then
    wait_for "Load chart data file from disk." || fail "pareto: first description not shown"
    keys Down
    wait_for "Display chart labels and values on screen." || fail "pareto: Down did not move the highlight"
    keys Escape
    rc=$(wait_exit)
    [ "$rc" = 1 ] || fail "pareto: Esc: exit code $rc, not 1"
    check_given_back "pareto"
  else
    fail "pareto: banner never shown"
  fi

  # A kill under a question gives the terminal back with the signal's status; a closed
  # terminal ends the program, by the hang-up or, with hang-ups ignored, by the input
  # that has gone.
  start pareto-killed tmux-256color "$pareto" --display=terminal
  if wait_for "$banner"; then
    keys Enter
    wait_for "Filename :" || fail "pareto: GET CHART FILE did not ask for a name"
    kill -TERM "$(descendants "$(tmux -L "$server" display -p '#{pane_pid}')" | head -1)"
    rc=$(wait_exit)
    [ "$rc" = 143 ] || fail "pareto: SIGTERM: exit code $rc, not 143"
    check_given_back "pareto: SIGTERM"
  else
    fail "pareto: banner never shown before SIGTERM"
  fi
  for ignore in "" 1; do
    what="pareto: terminal closed${ignore:+ with hang-ups ignored}"
    START_ENV=${ignore:+IGNORE_HUP=1} start "pareto-gone$ignore" tmux-256color "$pareto" --display=terminal
    wait_for "$banner" || { fail "$what: banner never shown"; continue; }
    pid=$(descendants "$(tmux -L "$server" display -p '#{pane_pid}')" | head -1)
    tmux -L "$server" kill-server
    ended() { ! alive "$pid"; }
    poll ended || { fail "$what: still running"; kill -KILL "$pid"; }
  done
fi

finish
