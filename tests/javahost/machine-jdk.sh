#!/usr/bin/env bash
# Writes a registry file for this machine's JDK with scripts/register-java and runs the
# discovery test against it. Exit status 77 tells CTest the test was skipped.
# Usage: machine-jdk.sh TOP_DIR TEST_PROGRAM
set -euo pipefail
top=$1
program=$2
script=$top/scripts/register-java
if [ ! -x "$script" ]; then
  echo "skipped: $script is not there"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-machine-jdk-XXXXXX")
trap 'rm -rf "$work"' EXIT
TARVEL_REGISTRY=$work/registry.reg "$script"
echo "--- registry file written by register-java:"
cat "$work/registry.reg"
echo "---"
TARVEL_MACHINE_REGISTRY=$work/registry.reg "$program" --gtest_filter='MachineJdk.*'
