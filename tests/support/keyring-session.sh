#!/bin/sh
# Runs a test with a keyring of its own: inside a private D-Bus session (dbus-run-session), a
# Secret Service daemon on a fresh home folder, unlocked with a test password. The user's own
# keyring is never touched.
#
#   dbus-run-session -- sh keyring-session.sh TEST [ARGS...]
set -eu
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The daemon keeps running in the session and ends with it
printf '%s' 'kinscope-test-keyring' |
    gnome-keyring-daemon --unlock --components=secrets >/dev/null
status=0
"$@" || status=$?
exit "$status"
