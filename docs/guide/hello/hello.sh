#!/bin/sh
# Starts HelloApp from this folder: with a copy of the launcher beside this script (the
# portable way), else with the installed one. It changes to its own folder first: the
# class path is built from the folder the launcher is started in, with its *.jar files
# (hello.jar). The profile file is named by its full path, so the launcher reads it,
# the icon and hello.cfg here, and runs the application here.
here=$(dirname "$(readlink -f "$0")")
cd "$here" || exit 1
launcher=/usr/bin/TarvelLauncher
[ -x "$here/TarvelLauncher" ] && launcher=$here/TarvelLauncher
exec "$launcher" hello "$here/TarvelLaunch.ini"
