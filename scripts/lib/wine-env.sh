# Settings shared by the Windows cross-build scripts (sourced after common.sh).

# The packages the cross build and its Wine test run need.
TARVEL_WINDOWS_PACKAGES=(cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix googletest
  wine wine64 xvfb unzip procps)
TARVEL_BUILD_WIN=${TARVEL_BUILD_WIN:-$TARVEL_TOP/build-win}

# The Wine settings of scripts/lib/wine-run, for the Wine commands the scripts run
# themselves.
wine_env() {
  export WINEPREFIX=$TARVEL_BUILD_WIN/wineprefix WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
}
