#!/bin/sh
# The manual page's examples: each stays on one line where man renders for an
# 80-column terminal (78 columns, the example indented by 7), so that pasting
# the line pastes all of it, and each is a command line the program takes.
#   manual_test.sh MANUAL EXECUTABLE
set -eu
manual=$1
program=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

examples=$(sed -n '/^\.SH EXAMPLES/,/^\.SH /s/^\.B \(razururi .*\)/\1/p' "$manual" | sed 's/\\-/-/g')
[ -n "$examples" ] || fail "no examples in $manual"
# Whether razururi takes the example's options: those before any
# redirection, with --help after them to end the run once they are all read.
takes() {
  set -f
  set -- ${1%%>*}
  set +f
  shift
  "$program" "$@" --help > /dev/null 2>&1
}
printf '%s\n' "$examples" | while IFS= read -r example; do
  [ "${#example}" -le 71 ] || fail "wider than a rendered line (${#example} > 71): $example"
  takes "$example" || fail "razururi refuses: $example"
done
# --help's examples too, a line ending in a backslash joined to the next.
"$program" --help | sed -n '/^Examples:/,/^$/p' | sed '1d' | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta' |
  while IFS= read -r example; do
    [ -n "$example" ] || continue
    takes "$example" || fail "razururi refuses its --help example: $example"
  done
echo "the manual's examples fit their lines and run, as --help's run"
