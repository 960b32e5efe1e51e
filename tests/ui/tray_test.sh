#!/usr/bin/env bash
# Runs tray_test.py (its arguments passed on) on a private session bus, with the
# system's Python (which has the python3-dbus and python3-gi modules the test's tray
# uses). The tools are looked up when the test runs.
set -uo pipefail
# shellcheck source=../../scripts/lib/testing.sh
source "$(dirname "$0")/../../scripts/lib/testing.sh"
need_tools dbus-run-session
[ -x /usr/bin/python3 ] || missing "/usr/bin/python3 is not installed"
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/tray_test.py" "$@"
