# Shared helpers of the project's scripts (sourced, not run).

# The repository's top directory.
TARVEL_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TARVEL_BUILD=${TARVEL_BUILD:-$TARVEL_TOP/build}

say() { printf '%s\n' "$*" >&2; }

# ensure_packages PKG...: installs the Debian packages that are missing, when run as
# root; otherwise names them and carries on (the build then says what it lacks).
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    say "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null; then
      apt-get update -q -o DPkg::Lock::Timeout=600 >/dev/null || true
      apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
    fi
  else
    say "Missing packages (install them as root): ${missing[*]}"
  fi
}

# TARVEL_WERROR=ON (scripts/test sets it, so CI has it) builds with warnings as errors;
# OFF without; unset keeps what the build directory was configured with.
werror_args=()
[ -n "${TARVEL_WERROR:-}" ] && werror_args=("-DTARVEL_WARNINGS_AS_ERRORS=$TARVEL_WERROR")

# The packages the Linux build, the demo and the tests need.
TARVEL_BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev openjdk-17-jdk-headless)
TARVEL_DESKTOP_PACKAGES=(xvfb trayer xdotool x11-utils imagemagick xdg-utils dpkg-dev desktop-file-utils
  dbus-daemon python3-dbus python3-gi weston qt6-wayland)
