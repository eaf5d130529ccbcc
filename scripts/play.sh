#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game on the project's data/;
# without options it starts the sample race (there is no front end yet).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
if [ "$#" -eq 0 ]; then set -- -loadscene samplerace; fi
exec build/release/app/sornfury "$@"
