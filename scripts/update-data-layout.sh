#!/bin/sh
# Rewrites "data.sma layout.txt", the archive packer's list of every file under data/, sorted by byte.
# Run it from anywhere after adding or removing files under data/.
set -e
cd "$(dirname "$0")/.."
find data -type f | LC_ALL=C sort > "data.sma layout.txt"
