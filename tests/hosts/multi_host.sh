#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# Runs the README's GNU parallel recipes ("Beyond one machine") against two
# test hosts made on this machine, and checks that every mail comes back
# decoded byte for byte as a local run decodes it.
#
# Each host is a network namespace joined to this side by a veth pair whose
# addresses exist only on that link, with a mount namespace of its own in
# which /root is the host's own home folder. Each runs its own sshd (a host
# key and a client key made for the run) and has sorafumi-decode unpacked
# from the package into a folder of its own, first on its PATH. Traffic goes
# only between this side and the two namespaces; everything is removed at
# the end.
#
#   multi_host.sh README.md SORAFUMI_DECODE_DEB TEST_DATA_DIR
#
# Exit 77 (skipped) where network namespaces cannot be made (not root).
set -euo pipefail
. "$(dirname "$0")/../support/documented_examples.sh"
readme=$(realpath "$1") deb=$(realpath "$2") data=$(realpath "$3")

skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "network namespaces need root"
for tool in ip sshd ssh rsync parallel unshare dpkg-deb; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || skip "$tool is not installed"
done
probe="sfprobe$$"
ip netns add "$probe" 2>/dev/null || skip "this machine does not allow network namespaces"
ip netns del "$probe"

work=$(mktemp -d)
tag=$$
hosts=(1 2)
namespace() { echo "sfh$tag-$1"; }
cleanup() {
    for h in "${hosts[@]}"; do
        [ -f "$work/host$h/sshd.pid" ] && kill "$(cat "$work/host$h/sshd.pid")" 2>/dev/null || true
        ip link del "sfa$tag$h" 2>/dev/null || true
        ip netns del "$(namespace "$h")" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A /24 for the links that no interface of this machine uses yet.
subnet=
for candidate in 10.251 10.252 10.253 172.30.251; do
    ip -4 addr | grep -q "inet $candidate\." || { subnet=$candidate; break; }
done
[ -n "$subnet" ] || skip "no free address range for the test links"

ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
mkdir -p /run/sshd

start_host() {  # number
    local h=$1 ns; ns=$(namespace "$1")
    local here="$subnet.$h.1" there="$subnet.$h.2" dir="$work/host$h"
    mkdir -p "$dir/home/.ssh" "$dir/root"
    cp "$work/client_key.pub" "$dir/home/.ssh/authorized_keys"
    dpkg-deb -x "$deb" "$dir/root"

    ip netns add "$ns"
    ip link add "sfa$tag$h" type veth peer name "sfb$tag$h"
    ip link set "sfb$tag$h" netns "$ns"
    ip addr add "$here/30" dev "sfa$tag$h"
    ip link set "sfa$tag$h" up
    ip -n "$ns" addr add "$there/30" dev "sfb$tag$h"
    ip -n "$ns" link set "sfb$tag$h" up
    ip -n "$ns" link set lo up

    cat > "$dir/sshd_config" <<EOF
ListenAddress $there
HostKey $work/host_key
PidFile $dir/sshd.pid
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
SetEnv PATH=$dir/root/usr/bin:/usr/bin:/bin
LogLevel INFO
EOF
    ip netns exec "$ns" unshare --mount --propagation private \
        sh -c 'mount --bind "$1" /root && exec /usr/sbin/sshd -f "$2" -E "$3"' \
        sh "$dir/home" "$dir/sshd_config" "$dir/sshd.log"
    for _ in $(seq 50); do
        [ -s "$dir/sshd.pid" ] && break
        sleep 0.1
    done
    [ -s "$dir/sshd.pid" ] || { cat "$dir/sshd.log" >&2; echo "sshd of host $h did not start" >&2; exit 1; }
}
for h in "${hosts[@]}"; do start_host "$h"; done

cat > "$work/ssh_config" <<EOF
Host *
    IdentityFile $work/client_key
    IdentitiesOnly yes
    StrictHostKeyChecking no
    UserKnownHostsFile /dev/null
    BatchMode yes
    LogLevel ERROR
    ConnectTimeout 10
EOF
export PARALLEL_SSH="ssh -F $work/ssh_config"
export HOSTS="1/root@$subnet.1.2,1/root@$subnet.2.2"
export PARALLEL_HOME="$work/parallel-home"
for h in "${hosts[@]}"; do
    $PARALLEL_SSH "root@$subnet.$h.2" 'command -v sorafumi-decode' | grep -q "^$work/host$h/root/usr/bin/" ||
        { echo "host $h does not run its own sorafumi-decode" >&2; exit 1; }
done

# The local reference: the same package's program run here.
mkdir -p "$work/local"
dpkg-deb -x "$deb" "$work/local"
local_decode="$work/local/usr/bin/sorafumi-decode"

# The recipes, as the README prints them (a line ending in a pipe or a
# backslash goes on on the next one).
recipes() {
    indented_commands '^### Beyond one machine' '^##' 4 < "$readme"
}

mkdir -p "$work/run/mails/2024"
cd "$work/run"
count=0
for f in "$data"/*.* "$data"/mime/*.eml; do
    count=$((count + 1))
    cp "$f" "mails/2024/$(printf '%02d' "$count")-$(basename "$f" .eml).eml"
done
for n in 1 2 3 4 5 6; do
    printf 'From sender@example.jp Mon Apr  1 10:00:0%s 2024\n' "$n"
    tr -d '\r' < "$data/mail-jis.eml"
    printf '\n'
done > inbox.mbox

ran=0
while IFS= read -r -d '' recipe; do
    ran=$((ran + 1))
    bash -o pipefail -c "$recipe" || { echo "recipe failed: $recipe" >&2; exit 1; }
done < <(recipes)
[ "$ran" -ge 2 ] || { echo "only $ran recipes found in the README" >&2; exit 1; }

checked=0
while IFS= read -r -d '' mail; do
    [ -f "$mail.txt" ] || { echo "no decoded copy came back for $mail" >&2; exit 1; }
    cmp -s "$mail.txt" <("$local_decode" --to utf-8 "$mail") ||
        { echo "$mail.txt differs from a local run" >&2; exit 1; }
    checked=$((checked + 1))
done < <(find mails -type f -name '*.eml' -print0)
[ "$checked" -ge 2 ] || { echo "too few mails to show anything ($checked)" >&2; exit 1; }
cmp -s inbox.txt <("$local_decode" --mbox inbox.mbox) ||
    { echo "the mbox decoded across the hosts differs from a local run" >&2; exit 1; }

for h in "${hosts[@]}"; do
    grep -q 'Accepted publickey' "$work/host$h/sshd.log" ||
        { echo "host $h was never used" >&2; exit 1; }
done
echo "$ran recipes ran across 2 hosts; $checked mails and one mbox came back identical to a local run"
