#!/usr/bin/env bash
# pack.sh BIN FOLDER: packs the sample's two releases that a play publishes, "installed" and "update", into FOLDER
# once, for the scenarios to copy: they find it through BRASK_SAMPLE_PACK. FOLDER is made anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/sample.sh"
bin=$1 folder=$2
mkdir -p "$(dirname "$folder")"
pack_shared_sample "$root" "$bin" "$folder"
echo "pack.sh: the sample is packed in $folder."
