#!/usr/bin/env bash
# Checks that no library reaches upward: every file under src/core/<area> and src/gui includes
# only headers of its own area and of the areas below it (see docs/ARCHITECTURE.md), and core
# files include core headers by their area ("run/ResultLine.h"). Prints every offending
# include as FILE:LINE: INCLUDE and exits with 1 when there is one.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the repository this script is in)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

foundation="strings crypt system ui database erp view"
declare -A allowed=(
  [analisar]="$foundation analisar"
  [run]="$foundation analisar run"
  [matriz]="$foundation analisar run matriz"
  [filial]="$foundation analisar run filial"
  [modos]="$foundation analisar run matriz filial modos"
  [console]="$foundation analisar run console"
  [gui]="$foundation analisar run"
)
for area in $foundation; do allowed[$area]="$foundation"; done

status=0
check() {  # FILE AREA
  local file=$1 area=$2 line include top
  while IFS=: read -r line include; do
    include=${include#*\"}
    include=${include%\"*}
    if [[ $include != */* ]]; then
      # Headers of the window itself are included by their plain name; core files never do.
      [[ $area == gui ]] && continue
      echo "$file:$line: \"$include\" (a core header is included by its area)"
      status=1
      continue
    fi
    top=${include%%/*}
    if [[ $area != gui && ! -d src/core/$top ]]; then
      echo "$file:$line: \"$include\" (not a core area)"
      status=1
    elif [[ -d src/core/$top && " ${allowed[$area]} " != *" $top "* ]]; then
      echo "$file:$line: \"$include\" ($area may not include $top)"
      status=1
    fi
  done < <(grep -n '^#include "' "$file" || true)
}

for dir in src/core/*/; do
  area=$(basename "$dir")
  if [[ -z ${allowed[$area]+set} ]]; then
    echo "src/core/$area: an area without a place in the layers; add it to $0"
    status=1
    continue
  fi
  while IFS= read -r file; do check "$file" "$area"; done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \))
done
while IFS= read -r file; do check "$file" gui; done < <(find src/gui -type f \( -name '*.h' -o -name '*.cpp' \))
exit $status
