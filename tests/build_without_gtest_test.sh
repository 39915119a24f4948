#!/bin/sh
# `make run`'s build where GoogleTest is not installed: a copy of the tree built
# with `make program`, CMake's GoogleTest module replaced by one that finds
# nothing, after a configure that required it and failed. The program must
# build without the tests, quietly, and a second build with nothing to do must
# print nothing.
#   build_without_gtest_test.sh SOURCE_DIR VERSION
set -eu
source=$1
version=$2
work=$(mktemp -d /tmp/razururi-no-gtest-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The tree without its build folders (the ones holding a CMake cache).
mkdir "$work/tree" "$work/modules"
for entry in "$source"/*; do
  [ -f "$entry/CMakeCache.txt" ] || cp -R "$entry" "$work/tree/"
done
cat > "$work/modules/FindGTest.cmake" << 'MODULE'
# What CMake's own module reports where GoogleTest is not installed.
set(GTest_FOUND FALSE)
set(GTEST_FOUND FALSE)
if(GTest_FIND_REQUIRED)
  message(FATAL_ERROR "Could NOT find GTest (hidden for this test)")
endif()
MODULE

# As a rider types it, not as a job of the make that runs this test.
build() {
  (cd "$work/tree" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
    make program BUILD=build JOBS=4 "CMAKE_ARGS=-DCMAKE_MODULE_PATH=$work/modules") \
    > "$work/$1.log" 2>&1 ||
    { cat "$work/$1.log" >&2; fail "make program did not build the program"; }
}
# Where a configure that required GoogleTest failed, as it did before.
cmake -S "$work/tree" -B "$work/tree/build" -DRAZURURI_TESTS=ON "-DCMAKE_MODULE_PATH=$work/modules" \
  > "$work/failed.log" 2>&1 && fail "a configure requiring GoogleTest did not fail"
build first
grep -q 'Building CXX object' "$work/first.log" || fail "no build progress shown"
if grep -E 'Entering directory|Leaving directory|Built target' "$work/first.log"; then
  fail "make directory or target lines in the build's output"
fi
[ "$("$work/tree/build/razururi" --version)" = "razururi $version" ] || fail "--version"
grep -q '^RAZURURI_TESTS:STRING=AUTO$' "$work/tree/build/CMakeCache.txt" || fail "tests not AUTO"
[ ! -e "$work/tree/build/tests" ] || fail "the tests were configured without GoogleTest"

build again
[ ! -s "$work/again.log" ] || { cat "$work/again.log" >&2; fail "an up-to-date build printed this"; }
echo "the program builds without GoogleTest"
