#!/usr/bin/env bash
# Prints the shell steps of the README's guide "Hosting your own application": every
# ```sh block that follows a line <!-- guide linux --> (and, with "unpack", those after
# <!-- guide linux: unpack --> too), in the README's order, as one script. With
# "runtime", only the blocks after <!-- guide linux: runtime --> (shipping a Java
# runtime with the application, done in the folder the other steps made).
#
#   guide_steps.sh README [unpack|runtime]
set -euo pipefail
readme=${1:?README}
mode=${2:-}
awk -v mode="$mode" '
  /^<!-- guide linux -->$/ { take = (mode != "runtime"); next }
  /^<!-- guide linux: unpack -->$/ { take = (mode == "unpack"); next }
  /^<!-- guide linux: runtime -->$/ { take = (mode == "runtime"); next }
  take == 1 && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { inside = 0; take = 0; print ""; next }
  inside { print }
' "$readme"
