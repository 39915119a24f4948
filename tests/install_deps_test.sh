#!/bin/sh
# What scripts/install-build-deps tells a user who is not root, on a system
# made up of stand-ins: a missing tool is named with "it" or "them", and the
# printed line, pasted into a shell, runs apt-get as it should, with sudo where
# there is one and with su where there is not.
#   install_deps_test.sh SOURCE_DIR
set -eu
script=$1/scripts/install-build-deps
work=$(mktemp -d /tmp/razururi-deps-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# stub NAME BODY: a command on the stand-in PATH.
stub() {
  printf '#!/bin/sh\n%s\n' "$2" > "$work/bin/$1"
  chmod +x "$work/bin/$1"
}
mkdir "$work/bin"
stub id 'echo 1000'
stub apt-get "echo \"apt-get \$*\" >> $work/apt.log"
for tool in c++ make; do stub "$tool" ''; done

# try TOOLS_TO_ADD... : runs the check to run, as user 1000, on the stand-ins.
try() {
  for tool in "$@"; do stub "$tool" ''; done
  status=0
  PATH=$work/bin /bin/sh "$script" run > "$work/out" 2> "$work/err" || status=$?
  for tool in "$@"; do rm "$work/bin/$tool"; done
}

# paste: the printed command's line run by a shell on the stand-ins.
paste() {
  rm -f "$work/apt.log"
  PATH=$work/bin /bin/sh -c "$(sed -n 2p "$work/err")" || fail "pasted line failed: $(cat "$work/err")"
  printf 'apt-get update\napt-get install -y %s\n' "$1" | cmp -s - "$work/apt.log" ||
    fail "pasted line ran: $(cat "$work/apt.log")"
}

try cmake
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "nothing missing, yet: $(cat "$work/err")"

# No sudo: su, which runs at once for root.
stub su '[ "$1" = -c ] && exec /bin/sh -c "$2"'
try
[ "$status" = 1 ] || fail "status $status with CMake missing"
[ "$(sed -n 1p "$work/err")" = "razururi needs, to run: CMake. Install it as root with:" ] ||
  fail "one tool missing: $(cat "$work/err")"
paste cmake

# Two tools from two packages, sudo there.
rm "$work/bin/make"
stub sudo 'exec "$@"'
try
[ "$status" = 1 ] || fail "status $status with make and CMake missing"
[ "$(sed -n 1p "$work/err")" = "razururi needs, to run: make, CMake. Install them with:" ] ||
  fail "two tools missing: $(cat "$work/err")"
[ "$(sed -n 2p "$work/err")" = "  sudo apt-get update && sudo apt-get install -y build-essential cmake" ] ||
  fail "sudo line: $(cat "$work/err")"
paste "build-essential cmake"

# No apt-get: named, with no command.
rm "$work/bin/apt-get"
try
[ "$status" = 1 ] || fail "status $status without apt-get"
[ "$(sed -n 2p "$work/err")" = "Install them with this system's package manager, then try again." ] ||
  fail "without apt-get: $(cat "$work/err")"
echo "install-build-deps says what to run, and what it says runs"
