#!/bin/sh
# Regenerates every generated asset under assets/ from the tools beside this
# script and their fixed seeds, then validates the result. Running it on a
# clean checkout leaves `git status` clean: the outputs are bit-for-bit stable.
#
# Needs Debian's python3 with python3-cairo, the lame MP3 encoder and the scowl
# word lists. The fonts are copied files, refreshed by fetch_fonts.sh.
set -eu

TOOLS_DIR=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3

"$PYTHON" "$TOOLS_DIR/make_wordlists.py"
"$PYTHON" "$TOOLS_DIR/design_levels.py"
"$PYTHON" "$TOOLS_DIR/design_daily.py"
"$PYTHON" "$TOOLS_DIR/make_art.py"
"$PYTHON" "$TOOLS_DIR/make_sounds.py"
"$PYTHON" "$TOOLS_DIR/validate_content.py"
