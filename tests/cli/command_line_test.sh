#!/usr/bin/env bash
# The program's answers on the command line, all without a display: each
# case runs it in an empty environment (plus what the case sets) and checks
# the exit status and both streams.
set -uo pipefail

exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# run <case> <env...> -- <args...>: sets $out, $err and $rc.
run() {
    local name=$1 vars=()
    shift
    while [ "$1" != -- ]; do vars+=("$1"); shift; done
    shift
    out=$(env -i "${vars[@]}" "$exe" "$@" 2>"$work/err")
    rc=$?
    err=$(cat "$work/err")
    echo "[$name] exit $rc"
}

# The answers: exit 0, on standard output only, whatever else is on the line.
for args in "--version" "--help" "-h" "--frobnicate --help" "--version --help"; do
    # shellcheck disable=SC2086
    run "$args" -- $args
    [ "$rc" -eq 0 ] || fail "$args: exit $rc"
    [ -z "$err" ] || fail "$args: wrote to standard error: $err"
    case $args in
    --version*)
        [ "$(head -1 <<<"$out")" = "tovalin $version (the window's caption: Tovalinv2.5)" ] ||
            fail "$args: first line is '$(head -1 <<<"$out")'"
        grep -q 'MIT' <<<"$out" || fail "$args: no licence named" ;;
    *)
        grep -q '^Usage: tovalin \[--help | --version\]$' <<<"$out" || fail "$args: no usage line"
        grep -q -- '--version' <<<"$out" || fail "$args: --version not listed"
        [ "$(wc -l <<<"$out")" -le 8 ] || fail "$args: the usage is longer than a few lines" ;;
    esac
done

# No graphical session: one line that says so and names xvfb-run, a plain
# non-zero exit (not a signal's 128+n, so no core dump), nothing on standard
# output. An empty variable is no display, and an unknown argument changes
# nothing.
for case in "none::" "empty DISPLAY:DISPLAY=:" "empty WAYLAND_DISPLAY:WAYLAND_DISPLAY=:" \
    "unknown argument::--frobnicate"; do
    IFS=: read -r name var arg <<<"$case"
    # shellcheck disable=SC2086
    run "$name" ${var:+"$var"} -- $arg
    { [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ]; } || fail "$name: exit $rc"
    [ -z "$out" ] || fail "$name: wrote to standard output: $out"
    [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$name: not one line: $err"
    grep -q 'graphical session' <<<"$err" && grep -q 'xvfb-run' <<<"$err" ||
        fail "$name: '$err' does not say what it needs"
done
exit $status
