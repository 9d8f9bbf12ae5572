#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# Runs every command example of the README's section on the headless decoder,
# as printed, in a scratch folder that holds the files the examples name, with
# the built sorafumi-decode first on the PATH; then checks what they wrote.
# The GNU parallel recipes run with their default HOSTS, this machine only.
#
#   readme_examples.sh README.md BIN_DIR TEST_DATA_DIR
set -euo pipefail
. "$(dirname "$0")/../support/documented_examples.sh"
readme=$(realpath "$1") bin=$(realpath "$2") data=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$bin:$PATH" XDG_DATA_HOME="$work/xdg"
unset HOSTS

cd "$work"
place_example_files "$data"

# The indented lines of the section, a command per line; a line that ends in
# a backslash or a pipe goes on on the next one. Lines that show a message
# (not a command) begin with the program's name and a colon.
extract() {
    indented_commands '^## The headless decoder' '^## ' 4 '^    sorafumi-decode: ' < "$readme"
}

run_examples README "$work" < <(extract)

expect() {  # file that an example must have written
    [ -s "$1" ] || { echo "README examples did not write $1" >&2; exit 1; }
}
[ "$count" -ge 10 ] || { echo "only $count README examples found" >&2; exit 1; }
expect mail.txt
expect form-out.txt
expect both.txt
expect decoded/2024/a.eml.txt
expect decoded/2024/b.txt.txt
expect "decoded/c d.eml.txt"
expect decoded/inbox.mbox-000002.txt
expect mails/2024/a.eml.txt
expect "mails/c d.eml.txt"
expect inbox.txt
cmp -s inbox.txt <(sorafumi-decode --mbox inbox.mbox) || { echo "parallel --pipe changed the mbox text" >&2; exit 1; }
[ -e mails/2024/a.eml ] || { echo "the parallel recipe removed its input" >&2; exit 1; }
echo "$count README examples ran"
