#!/usr/bin/env bash
# Times our conversions side by side with other converters on the same file,
# in one run: wall time and peak memory of each command. Figures for people;
# nothing here passes or fails on time. A command that fails is shown as
# failed, with no figures, and the script then exits non-zero.
#   bench/compare.sh [RAW_FILE]   (default: a sample and a 24 MP mosaic tiled from it)
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup >/dev/null || exit 1
[ -x /usr/bin/time ] || { echo "installing time"; apt-get install -y -qq time >/dev/null; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample=${1:-tests/data/raw/nikon-d1.nef}
files=("$sample")
if [ $# -eq 0 ]; then
  build/bench/tile_mosaic "$sample" "$work/mosaico-24mp.dng" 6000 4000 && files+=("$work/mosaico-24mp.dng")
fi

falliti=0
misura() {  # label, command...
  local label=$1; shift
  local stats status=0
  /usr/bin/time -o "$work/time" -f '%e %M' "$@" >/dev/null 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    printf '  %-44s FAILED (exit status %d)\n' "$label" "$status"
    falliti=1
    return
  fi
  stats=$(tail -1 "$work/time")
  printf '  %-44s %6s s  %7.0f MB\n' "$label" "${stats% *}" "$(( ${stats#* } / 1024 ))"
}

for f in "${files[@]}"; do
  echo "== $(basename "$f")"
  o="$work/o"; rm -rf "$o"; mkdir -p "$o"
  misura "zafolvi dng-lossless --sensore mosaico" build/zafolvi --convert "$f" "$o" dng-lossless --sensore mosaico
  misura "zafolvi dng (default)" build/zafolvi --convert "$f" "$o" dng
  misura "zafolvi tiff16 --sensore zademosaic" build/zafolvi --convert "$f" "$o" tiff16 --sensore zademosaic
  cp "$f" "$work/in.${f##*.}"
  misura "dcraw_emu -4 -T (full development)" dcraw_emu -4 -T "$work/in.${f##*.}"
  # LibRaw 0.20's dcraw_emu has no -D; unprocessed_raw is its unpack-and-write floor.
  misura "unprocessed_raw -T (unpack and write)" unprocessed_raw -T "$work/in.${f##*.}"
  if command -v rawtherapee-cli >/dev/null; then
    misura "rawtherapee-cli -t -b16" rawtherapee-cli -o "$o/rt.tif" -t -b16 -Y -c "$f"
  fi
  if command -v darktable-cli >/dev/null; then
    misura "darktable-cli (16-bit TIFF)" darktable-cli "$f" "$o/dt.tif" --core --conf plugins/imageio/format/tiff/bpp=16 \
      --configdir "$work/dt"
  fi
done

echo "== batch: 16 copies of $(basename "$sample")"
mkdir -p "$work/b" "$work/bo" "$work/so"
for i in $(seq 1 16); do cp "$sample" "$work/b/c$i.${sample##*.}"; done
misura "zafolvi --batch dng (16 files)" build/zafolvi --batch "$work/bo" dng 0 "$work"/b/*
start=$(date +%s.%N)
singoli=0
for i in $(seq 1 16); do
  build/zafolvi --convert "$work/b/c$i.${sample##*.}" "$work/so" dng >/dev/null || singoli=1
done
if [ "$singoli" -ne 0 ]; then
  printf '  %-44s FAILED\n' "16 single runs, one after another"
  falliti=1
else
  printf '  %-44s %6.2f s\n' "16 single runs, one after another" "$(echo "$(date +%s.%N) - $start" | bc)"
fi
exit "$falliti"
