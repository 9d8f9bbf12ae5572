# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# Shell functions for the tests that run the command examples printed in the
# program's documentation. Sourced, not run.

# The commands of one section of a document read on stdin, each followed by
# a NUL: the lines from one that matches START up to the next one that
# matches STOP, indented by at least INDENT spaces (less the indent), and not
# matching SKIP when given. A line that ends in a pipe or a backslash goes on
# on the next one.
#
#   indented_commands START STOP INDENT [SKIP]
indented_commands() {
    awk -v start="$1" -v stop="$2" -v indent="$3" -v skip="${4:-}" '
    BEGIN { while (length(pad) < indent) pad = pad " " }
    $0 ~ start { inside = 1; next }
    $0 ~ stop { inside = 0 }
    inside && index($0, pad) == 1 && !(skip != "" && $0 ~ skip) {
        line = substr($0, indent + 1)
        command = command line "\n"
        if (line ~ /(\\|\|)[ ]*$/) next
        printf "%s%c", command, 0
        command = ""
    }'
}

# Copies into the current folder the files the examples name, from the test
# data folder DATA_DIR: a mail, a form, a tree of mails (one with a space in
# its name) and an mbox of two messages.
#
#   place_example_files DATA_DIR
place_example_files() {
    local data=$1 n
    cp "$data/mail-jis.eml" mail.eml
    cp "$data/form-euc.txt" form.txt
    mkdir -p mails/2024
    cp "$data/mail-jis.eml" mails/2024/a.eml
    cp "$data/form-sjis.txt" mails/2024/b.txt
    cp "$data/mail-jis.eml" "mails/c d.eml"
    for n in 1 2; do
        printf 'From sender@example.jp Mon Apr  1 10:00:0%s 2024\n' "$n"
        tr -d '\r' < "$data/mail-jis.eml"
        printf '\n'
    done > inbox.mbox
}

# Runs each NUL-ended command read on stdin with bash (pipefail on), its
# output kept in SCRATCH_DIR; stops the test at the first one that fails,
# naming it as an example of WHAT. Sets `count` to how many ran.
#
#   run_examples WHAT SCRATCH_DIR < commands
run_examples() {
    local what=$1 scratch=$2 command
    count=0
    while IFS= read -r -d '' command; do
        count=$((count + 1))
        if ! bash -o pipefail -c "$command" >"$scratch/out" 2>"$scratch/err"; then
            echo "$what example failed: $command" >&2
            cat "$scratch/err" >&2
            exit 1
        fi
    done
}
