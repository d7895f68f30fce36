#!/usr/bin/env bash
# Compiles the sample game's message catalogue (sample/localization/mirewick.mo) from its source.
set -euo pipefail
cd "$(dirname "$0")/.."
msgfmt --endianness=little -o sample/localization/mirewick.mo script/sample/mirewick.po
