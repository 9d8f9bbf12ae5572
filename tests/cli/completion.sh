#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# The bash completion of sorafumi-decode, called as bash calls it on Tab:
# the values of --code, --to and --eol (after the name, after '=', after a
# shortened name), the options, folders for -O and files elsewhere.
#
#   completion.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] || { echo "bash-completion is not installed ($bash_completion)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir folder
touch mail.eml form.txt

failed=0
# check EXPECTED LINE: completes the end of the command line
# "sorafumi-decode LINE" and compares the sorted offers. The line is cut
# into words as bash cuts it: at blanks, and around each '='.
check() {
    local expected=$1 line=$2 got
    got=$(bash -c '
        source "$1" && source "$2" || exit 1
        compopt() { :; }  # only bash itself may change the options of a completion
        COMP_LINE="sorafumi-decode $3"
        COMP_POINT=${#COMP_LINE}
        read -r -a COMP_WORDS <<<"${COMP_LINE//=/ = }"
        [[ $COMP_LINE == *[\ =] ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _sorafumi_decode sorafumi-decode "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
    ' completion "$bash_completion" "$completion" "$line")
    if [ "$got" != "$expected" ]; then
        echo "completing 'sorafumi-decode $line': got '$got', expected '$expected'" >&2
        failed=1
    fi
}

check "auto euc jis sjis " "--code "
check "euc " "--code e"
check "auto euc jis sjis " "--code="
check "sjis " "--cod=s"
check "sjis utf-8 " "--to "
check "utf-8 " "--to=u"
check "crlf lf " "--eol "
check "crlf " "--eol=c"
check "--eol= " "--eo"
check "--mbox --mime " "--m"
check "--output-dir= --output= " "--out"
check "--code= --detect --eol= --force --help --include= --jobs= --mbox --mime --output-dir= --output= --quiet \
--recursive --to= --version -O -V -f -h -j -o -q -r " "-"
check "folder " "-O "
check "folder " "--output-dir="
check "folder form.txt mail.eml " "-o "
check "folder form.txt mail.eml " "--code euc "
check "mail.eml " "-r m"
exit $failed
