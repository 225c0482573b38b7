#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own, when two
# layers of the same rank include each other, or when the logic below the
# widget layer includes Qt. The layers, lowest first:
#   platform/core <- text, settings, search <- platform/ui <- about <- app
#   bash tools/check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# Sets `layer` and `rank` for a path; rank is empty outside the layers.
locate() {
  layer="" rank=""
  case "$1" in
    platform/core/*) layer=platform/core rank=0 ;;
    text/* | settings/* | search/*) layer=${1%%/*} rank=1 ;;
    platform/ui/*) layer=platform/ui rank=2 ;;
    about/*) layer=about rank=3 ;;
    app/*) layer=app rank=4 ;;
  esac
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
faults=0
while IFS= read -r match; do
  source=${match%%:*}
  [[ ${match#*:} =~ $include_pattern ]] || continue
  header=${BASH_REMATCH[1]}
  locate "$source"
  from_layer=$layer from_rank=$rank
  if ((from_rank <= 1)) && [[ $header =~ ^Q[A-Za-z]*$|^Qt ]]; then
    echo "$source: includes Qt ($header) below the widget layer"
    faults=$((faults + 1))
    continue
  fi
  locate "$header"
  [[ -z $rank ]] && continue
  if ((rank > from_rank)) || { ((rank == from_rank)) && [[ $layer != "$from_layer" ]]; }; then
    echo "$source: includes $header, a layer above or beside $from_layer"
    faults=$((faults + 1))
  fi
done < <(grep -rE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' \
  platform/core text settings search platform/ui about app)

if ((faults)); then
  echo "$faults include(s) against the layer order"
  exit 1
fi
echo "every include follows the layer order"
