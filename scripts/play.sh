#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game on the project's data/;
# without options the game opens the front end ("frontend"), options are passed on as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec build/release/app/sornfury "$@"
