#!/usr/bin/env bash
# Installs what is missing, builds the test preset (sanitizers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
status=0
ctest --preset test || status=$?
if [ "$status" -ne 0 ]; then
  # The failures' own output again, one at a time, so it ends the log rather than hiding among passes.
  echo "Tests that failed, run once more on their own:"
  ctest --preset test --rerun-failed --output-on-failure -j1 || true
fi
exit "$status"
