#!/usr/bin/env bash
# The English catalogue holds every text of the sources, each translated: lupdate run on the
# sources must change nothing in it.
# usage: catalogue_test.sh LUPDATE SOURCE_DIR CATALOGUE
set -euo pipefail
shopt -s nullglob
lupdate="$1"
sources="$2"
catalogue="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$catalogue" "$work/check.ts"
"$lupdate" -silent -no-obsolete -locations none "$sources"/*.cpp "$sources"/*.h "$sources"/*.ui \
  -ts "$work/check.ts" >/dev/null
failed=0
if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$work/check.ts"; then
  echo "FAIL: texts above have no finished English translation"
  failed=1
fi
if ! diff -u "$catalogue" "$work/check.ts"; then
  echo "FAIL: the catalogue does not match the sources; update it with the program's _lupdate target"
  failed=1
fi
echo "$((1 - failed)) passed, $failed failed"
exit "$failed"
