#!/bin/sh
# Starts the hello profile with the launcher beside this script. It changes to its own
# folder first: the class path begins with the folder the launcher is started in, and
# JARS_DIR (here that folder) adds its *.jar files, so hello.jar is found from wherever
# this script is run.
cd "$(dirname "$0")" || exit 1
JARS_DIR=$(pwd)
export JARS_DIR
exec ./TarvelLauncher hello "$@"
