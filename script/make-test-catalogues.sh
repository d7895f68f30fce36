#!/usr/bin/env bash
# Rebuilds the committed message catalogues of tests/data/catalogue from mirewick.po:
# the little-endian catalogue the game reads, a big-endian twin and a copy cut short inside its tables.
set -euo pipefail
cd "$(dirname "$0")/../tests/data/catalogue"

msgfmt --endianness=little -o mirewick.mo mirewick.po
msgfmt --endianness=big -o big-endian.mo mirewick.po
head -c 60 mirewick.mo > truncated.mo
