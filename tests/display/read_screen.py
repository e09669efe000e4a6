#!/usr/bin/env python3
"""Reads a terminal screen captured by tmux (capture-pane -p) the way a user reads a
chart on it: the texts of each row, and each column read upwards (for texts that stand
on end). Prints every such line, one per line, for the test to search.

    read_screen.py < capture
"""
import sys

rows = sys.stdin.read().split("\n")
width = max((len(r) for r in rows), default=0)
rows = [r.ljust(width) for r in rows]
for r in rows:
    print("ROW " + r)
for c in range(width):
    print("UP " + "".join(r[c] for r in reversed(rows)))
