#!/bin/sh
# Starts the demo profile: the launcher beside this script, with the script's own
# directory as the start directory. The class path takes the *.jar files of JARS_DIR
# (here demo.jar) and the start directory.
dir=$(cd "$(dirname "$0")" && pwd)
cd "$dir" || exit 1
JARS_DIR=$dir
export JARS_DIR
exec "$dir/TarvelLauncher" demo "$@"
