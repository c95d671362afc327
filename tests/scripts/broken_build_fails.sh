#!/usr/bin/env bash
# A broken source file must fail scripts/test, and so CI: in a scratch clone
# of the repository one source file of the first library built gets a syntax
# error, and the clone's scripts/test must stop at the build with a non-zero
# status and the compiler's message, before any test runs.
#   tests/scripts/broken_build_fails.sh REPOSITORY
set -uo pipefail
if [ -n "${ZAFOLVI_SCRATCH_CLONE:-}" ]; then
  echo "FAIL: the clone's own build succeeded and its tests started this test again"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$1" "$work/clone" || exit 1
cd "$work/clone" || exit 1
echo 'this line is not C++' >>platform/ByteReader.cpp

ZAFOLVI_SCRATCH_CLONE=1 scripts/test >"$work/log" 2>&1
status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: scripts/test exited 0 with a broken source file"
  tail -20 "$work/log"
  exit 1
fi
if ! grep -q 'ByteReader.cpp.*error' "$work/log"; then
  echo "FAIL: scripts/test exited $status, but not for the broken file"
  tail -20 "$work/log"
  exit 1
fi
if grep -q '^== tests$' "$work/log"; then
  echo "FAIL: the tests ran after the build had failed"
  exit 1
fi
echo "scripts/test exited $status at the broken build, as it must"
