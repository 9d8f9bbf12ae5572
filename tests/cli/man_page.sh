#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# The manual page of sorafumi-decode: groff formats it without a warning,
# and every command of its EXAMPLES section runs as printed (as man shows
# it) in a scratch folder that holds the files the examples name, with the
# built sorafumi-decode first on the PATH.
#
#   man_page.sh MAN_PAGE BIN_DIR TEST_DATA_DIR
set -euo pipefail
. "$(dirname "$0")/../support/documented_examples.sh"
page=$(realpath "$1") bin=$(realpath "$2") data=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$bin:$PATH" XDG_DATA_HOME="$work/xdg"

for device in ps utf8; do
    warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1)
    [ -z "$warnings" ] || { echo "groff -T$device warns about $page:" >&2; echo "$warnings" >&2; exit 1; }
done
warnings=$(MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man -l warns about $page:" >&2; echo "$warnings" >&2; exit 1; }

cd "$work"
place_example_files "$data"

# The page as man prints it; in EXAMPLES the commands stand indented below
# the text that tells what they do, one a line, a line that ends in a pipe
# or a backslash going on on the next one.
extract() {
    MANWIDTH=80 man -l "$page" 2>/dev/null | col -bx | indented_commands '^EXAMPLES' '^[A-Z]' 11
}

run_examples "manual page" "$work" < <(extract)

expect() {  # file that an example must have written
    [ -s "$1" ] || { echo "the manual page's examples did not write $1" >&2; exit 1; }
}
[ "$count" -ge 11 ] || { echo "only $count manual page examples found" >&2; exit 1; }
expect mail.txt
expect form-out.txt
expect decoded/2024/a.eml.txt
expect "decoded/c d.eml.txt"
expect decoded/inbox.mbox-000002.txt
expect mails/2024/a.eml.txt
cmp -s mail-lf.txt <(sorafumi-decode mail.eml | tr -d '\r') || { echo "--eol lf kept a CR" >&2; exit 1; }
cmp -s mail-crlf.txt <(sorafumi-decode --to utf-8 mail.eml | sed 's/$/\r/') ||
    { echo "--eol crlf lost a CR" >&2; exit 1; }
echo "$count manual page examples ran"
