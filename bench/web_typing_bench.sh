#!/usr/bin/env bash
# Typing into the page with the CPU slowed four times, in Debian's chromium (bench/web_typing.js):
# the time from each key to the painted answer, against one frame at 60 Hz. Builds the site first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web >/dev/null
NODE_PATH=$(scripts/web-modules) node bench/web_typing.js
