#!/bin/bash
# What a newcomer does first, on a copy of the source tree as a fresh clone has it:
# scripts/run builds with its progress shown and starts the program; a second start is
# silent; the program installed for the user (cmake --install to ~/.local) renders and
# prints with its own printer files and no variable set; a build that fails shows the
# compiler's error and ends non-zero.
#
#   fresh_clone_e2e.sh SOURCE_DIR
set -u
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The tree as git would check it out now: tracked and new files, nothing ignored (no
# build folders).
clone="$work/clone"
mkdir -p "$clone"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 cp --parents -t "$clone" 2>/dev/null)
[[ -x "$clone/scripts/run" ]] || { echo "FAIL: the copy of the tree has no scripts/run"; exit 1; }
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-8}
version=$(sed -n 's/^project(pareto VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

# First start: the build's progress on standard error, then the program's own output.
"$clone/scripts/run" --version >"$work/out1" 2>"$work/err1"
status=$?
[[ $status -eq 0 ]] || fail "first scripts/run --version ended with $status: $(tail -5 "$work/err1")"
[[ "$(cat "$work/out1")" == "pareto $version" ]] || fail "first start printed '$(cat "$work/out1")'"
grep -q 'building pareto for the first time' "$work/err1" || fail "no word of the first build"
grep -qE '^\[[0-9]+/[0-9]+\] ' "$work/err1" || fail "no build progress on standard error"

# Second start: nothing to build, nothing said.
"$clone/scripts/run" --version >"$work/out2" 2>"$work/err2"
[[ "$(cat "$work/out2")" == "pareto $version" ]] || fail "second start printed '$(cat "$work/out2")'"
[[ ! -s "$work/err2" ]] || fail "second start said: $(head -3 "$work/err2")"

# Installed for the user, run with no variable of ours and a PATH without the build.
home="$work/home"
mkdir -p "$home/charts"
cmake --install "$clone/build" --prefix "$home/.local" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(tail -3 "$work/install.log")"
pareto="$home/.local/bin/pareto"
[[ -f "$home/.local/share/man/man1/pareto.1" ]] || fail "no man page installed"
user_env=(env -i HOME="$home" PATH="$home/.local/bin:/usr/bin:/bin" LANG=C.UTF-8)
cd "$home/charts" || exit 1
# A first start: the printer setup lists the installed printers; printer 1 is chosen,
# then a chart is made and saved.
printf '%s' '<Down><Enter><snap>1<Enter><Enter><Enter><Enter><Enter><Up><Enter>' \
  'C<Enter><Down><Down><Enter>SALES<Enter><Enter>10<Enter>A<Enter>40<Enter>B<Enter><Esc>' \
  'S<Enter>SALES<Enter>Q<Enter>' >"$work/keys"
"${user_env[@]}" pareto --display=headless --keys="$work/keys" --snap-dir="$work/snaps" 2>"$work/err3"
status=$?
[[ $status -eq 1 ]] || fail "the installed program ended with $status: $(cat "$work/err3")"
grep -q 'Epson FX, MX, RX, LX' "$work/snaps/001.txt" 2>/dev/null || fail "the printer list is not the installed one"
[[ -f SALES.BAR ]] || fail "the chart was not saved"
"${user_env[@]}" pareto render --out=sales.png SALES.BAR 2>"$work/err4" || fail "render: $(cat "$work/err4")"
[[ "$(head -c 4 sales.png | tail -c 3)" == "PNG" ]] || fail "render made no PNG picture"
"${user_env[@]}" pareto render --print=sales.prn --printer=1 SALES.BAR 2>"$work/err5" ||
  fail "render --print --printer=1: $(cat "$work/err5")"
[[ "$(head -c 3 sales.prn | od -An -tx1 | tr -d ' ')" == "1b3318" ]] || fail "the print file is not the Epson's bytes"
"${user_env[@]}" pareto render --print=again.prn SALES.BAR 2>"$work/err6" ||
  fail "render --print with the chosen printer: $(cat "$work/err6")"
cmp -s sales.prn again.prn || fail "the chosen printer prints other bytes than entry 1"
cd "$work" || exit 1

# A build that fails: the compiler's message, and no program started.
echo '#error broken on purpose' >>"$clone/src/main.cpp"
"$clone/scripts/run" --version >"$work/out7" 2>"$work/err7"
status=$?
[[ $status -ne 0 ]] || fail "a failed build ended with 0"
grep -q 'broken on purpose' "$work/err7" || fail "the compiler's error was not shown"
[[ ! -s "$work/out7" ]] || fail "the program ran after a failed build: $(cat "$work/out7")"

[[ $failures -eq 0 ]] && echo "all held"
exit $((failures > 0))
