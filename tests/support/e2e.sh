# Shared by the displays' end-to-end scripts (sourced): a scratch folder, failures
# counted, waits that look again until what they wait for is there, virtual X servers,
# tmux servers and background programs that are ended with everything they started.
#
# Every wait looks 600 times, 50 ms apart, before it gives up: 30 s at the least, more on
# a machine busy with builds, where each look takes its time too; a screen that is right
# comes at once.
set -u

work=$(mktemp -d)
failures=0
started=()  # background processes, ended with their descendants at the end
servers=()  # tmux servers, killed at the end

# fail TEXT: a failure counted. With first_failure_ends set, the script ends at its first:
# what follows a wrong step would mostly wait out its bounds.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  [ -z "${first_failure_ends:-}" ] || finish
}

# finish: the script's verdict and exit code.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "all passed"
  exit 0
}

# needs TOOL...: skipped (exit code 77) unless every tool is installed.
needs() {
  local tool
  for tool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

# poll COMMAND...: runs the command until it succeeds (true), at most 600 times (false).
poll() {
  local i
  for i in $(seq 600); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# descendants PID: the processes PID started, and theirs (those still below it).
descendants() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}

# alive PID...: true while any of them runs (a process that has ended but is not reaped
# yet counts as ended).
alive() {
  local pid
  for pid; do
    [ -e "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null && return 0
  done
  return 1
}

# stop PID: ends PID and every process below it (a terminal's programs live in sessions
# of their own, out of reach of a process group), then reaps it. What has not ended 5 s
# after the termination signal is killed.
stop() {
  [ -n "${1:-}" ] || return 0
  local all i
  # Only a child of this script: the number of one that has ended may be another's now.
  [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f2)" = "$$" ] || return 0
  all="$1 $(descendants "$1")"
  # shellcheck disable=SC2086
  kill $all 2>/dev/null
  for i in $(seq 100); do
    # shellcheck disable=SC2086
    alive $all || break
    sleep 0.05
  done
  # shellcheck disable=SC2086
  kill -KILL $all 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}

# spawn COMMAND...: runs the command in the background, to be ended at the end; its
# process id in spawned.
spawn() {
  "$@" &
  spawned=$!
  started+=("$spawned")
}

cleanup() {
  local s i
  for s in "${servers[@]}"; do tmux -L "$s" kill-server 2>/dev/null; done
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do stop "${started[i]}"; done
  rm -rf "$work"
}
trap cleanup EXIT

# fresh_folder [FILE...]: an empty $work/cwd holding the files, and a printer chosen (no
# printer setup at the first start).
fresh_folder() {
  rm -rf "$work/cwd"
  mkdir -p "$work/cwd"
  [ $# -gt 0 ] && cp "$@" "$work/cwd/"
  head -c 181 /dev/zero >"$work/cwd/chrtmode.dat"
}

# exit_code FILE: the exit code written to FILE once the program has ended, or "none".
has_content() { [ -s "$1" ]; }
exit_code() {
  if poll has_content "$1"; then cat "$1"; else echo none; fi
}

# --- Records of what a program wrote (script's output) ---

# log_count FILE TEXT: how often TEXT stands in FILE so far.
log_count() { LC_ALL=C grep -oaF -- "$2" "$1" 2>/dev/null | wc -l; }
logged_more() { [ "$(log_count "$1" "$2")" -gt "${3:-0}" ]; }
# until_log FILE TEXT [N]: until FILE holds TEXT more than N (0) times.
until_log() { poll logged_more "$@"; }

# --- A virtual X server ---

# start_xvfb WIDTHxHEIGHT: a server of its own at a free display number, which DISPLAY
# then names. Ends the script when the server does not start.
start_xvfb() {
  rm -f "$work/display"
  spawn Xvfb -displayfd 3 -screen 0 "${1}x24" -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log"
  # shellcheck disable=SC2034  # the scripts end it to close the session
  xvfb=$spawned
  if ! poll has_content "$work/display"; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
  fi
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
}

# found_window TITLE: a window of that title on the screen, its id in window. One not
# shown yet does not count: neither the pointer nor the keys reach it.
found_window() { window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$window" ]; }
# until_window TITLE: until a window of that title is there (a minute: a loaded machine
# takes its time to load the window libraries); its id in window. No window manager
# runs, so the keyboard follows the pointer: it is put on the window.
until_window() {
  window=""
  poll found_window "$1" || poll found_window "$1" || return 1
  xdotool mousemove --window "$window" 40 40
  return 0
}

# --- tmux, each run on a server of its own ---

server=""
# tmux_start NAME COLS ROWS COMMAND: a fresh server with one pane of that size running
# the shell command.
tmux_start() {
  server="pareto-e2e-$$-$1"
  servers+=("$server")
  tmux -L "$server" -f /dev/null new-session -d -x "$2" -y "$3" "$4"
}
screen() { tmux -L "$server" capture-pane -p -N 2>/dev/null; }
colours() { tmux -L "$server" capture-pane -p -e -N; }
row() { screen | sed -n "${1}p"; }
keys() { tmux -L "$server" send-keys "$@"; }
shows() { screen | grep -qF -- "$1"; }
# wait_for TEXT: until the pane shows TEXT.
wait_for() { poll shows "$1"; }
