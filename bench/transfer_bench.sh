#!/bin/sh
# Times a full read and a full write with the command-line tool against the simulator on
# a paced line (9600 bit/s, 10 bits a byte), and prints each as a ratio to its wire time:
# the bytes the program receives (echo and replies) x 10 / 9600 s. The target is 1.05 or
# less for both.
#
#   bench/transfer_bench.sh [BUILD_DIR]      (default: build-qtlink beside this folder)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-qtlink"}
cli="$build/stage/V200/kxr10wlt-cli"
[ -x "$cli" ] || { echo "no $cli: build the project first" >&2; exit 2; }
work=$(mktemp -d)
sim_pid=""
cleanup() {
    [ -n "$sim_pid" ] && kill -INT "$sim_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_sim() {
    rm -f "$work/sim.out" "$work/sim.err"
    "$cli" simulate >"$work/sim.out" 2>"$work/sim.err" &
    sim_pid=$!
    while [ ! -s "$work/sim.out" ]; do sleep 0.02; done
    device=$(head -n 1 "$work/sim.out")
}

stop_sim() {
    kill -INT "$sim_pid"
    wait "$sim_pid" || true
    sim_pid=""
    # "simulator: R bytes received, S bytes sent, F frames"
    sent=$(sed -n 's/.* \([0-9][0-9]*\) bytes sent.*/\1/p' "$work/sim.err")
}

now() { date +%s.%N; }

report() { # name seconds bytes
    awk -v n="$1" -v t="$2" -v b="$3" 'BEGIN {
        wire = b * 10 / 9600
        printf "%-6s %6d bytes on the line  wire %.3f s  took %.3f s  ratio %.3f\n", n, b, wire, t, t / wire }'
}

start_sim
t0=$(now)
"$cli" read --port "$device" -o "$work/radio.dat" >/dev/null
t1=$(now)
stop_sim
report read "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" "$sent"

start_sim
t0=$(now)
"$cli" write --port "$device" "$work/radio.dat" >/dev/null
t1=$(now)
stop_sim
report write "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" "$sent"
