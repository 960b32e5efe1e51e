#!/usr/bin/env bash
# Prints the shell steps of the README's guide "Hosting your own application": every
# ```sh block that follows a line <!-- guide linux --> (and, with "unpack", those after
# <!-- guide linux: unpack --> too), in the README's order, as one script.
#
#   guide_steps.sh README [unpack]
set -euo pipefail
readme=${1:?README}
with_unpack=${2:-}
awk -v unpack="$with_unpack" '
  /^<!-- guide linux -->$/ { take = 1; next }
  /^<!-- guide linux: unpack -->$/ { take = (unpack == "unpack"); next }
  take == 1 && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { inside = 0; take = 0; print ""; next }
  inside { print }
' "$readme"
