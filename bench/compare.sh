#!/usr/bin/env bash
# Times our conversions side by side with other converters on the same file,
# in one run: wall time and peak memory of each command, the ratio of our
# time to the other converter's for each pair, the speed-up of the default
# DNG from one core to all of the cores used, and the ratio of a batch to as
# many single runs. Figures for people; nothing here passes or fails on time.
# A command that fails is shown as failed, with no figures (nor any ratio
# made from it), and the script then exits non-zero.
#   bench/compare.sh [RAW_FILE]   (default: a sample and a 24 MP mosaic tiled from it)
# Every command runs on cores 0-7 (fewer where the machine has fewer);
# ZAFOLVI_BENCH_CORES=N changes the count. Each command runs
# ZAFOLVI_BENCH_RUNS times (default 3) and its median time is the figure (the
# memory, the most any run took): one run alone swings with what the machine
# did just before (caches, pages the system has to hand out afresh).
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

macchina=$(nproc)
nuclei=${ZAFOLVI_BENCH_CORES:-8}
[ "$nuclei" -gt "$macchina" ] && nuclei=$macchina
tutti="0-$((nuclei - 1))"
# Other work on the machine slows every command alike; the load says how much.
echo "cores used: $tutti of $macchina; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

falliti=0
volte=${ZAFOLVI_BENCH_RUNS:-3}
[ "$volte" -ge 1 ] 2>/dev/null || { echo "ZAFOLVI_BENCH_RUNS must be a whole number from 1"; exit 2; }
mediana() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
declare -A tempo  # label -> seconds, only for commands that succeeded
misura() {  # label, cores, command...
  local label=$1 cores=$2; shift 2
  local status=0 tempi="" memoria=0 i
  for ((i = 0; i < volte; i++)); do
    # An output left by the run before would make the next one write a new name.
    [ -n "${pulisci:-}" ] && rm -rf "${pulisci:?}"/* 2>/dev/null
    /usr/bin/time -o "$work/time" -f '%e %M' taskset -c "$cores" "$@" >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      printf '  %-44s FAILED (exit status %d)\n' "$label" "$status"
      falliti=1
      return
    fi
    local stats
    stats=$(tail -1 "$work/time")
    tempi+="${stats% *}"$'\n'
    [ "${stats#* }" -gt "$memoria" ] && memoria=${stats#* }
  done
  tempo[$label]=$(printf '%s' "$tempi" | mediana)
  printf '  %-44s %6s s  %7.0f MB\n' "$label" "${tempo[$label]}" "$((memoria / 1024))"
}

# Prints a / b for two measured labels, or why there is no ratio.
rapporto() {  # text, label a, label b
  local a=${tempo[$2]:-} b=${tempo[$3]:-}
  if [ -z "$a" ] || [ -z "$b" ]; then
    printf '  %-44s no ratio (a command failed or is missing)\n' "$1"
  elif [ "$(echo "$b <= 0" | bc)" -eq 1 ]; then
    printf '  %-44s no ratio (%s took 0 s)\n' "$1" "$3"
  else
    printf '  %-44s %6.2f\n' "$1" "$(echo "scale=4; $a / $b" | bc)"
  fi
}

peer() {  # command name: whether it is installed, said when it is not
  command -v "$1" >/dev/null && return 0
  printf '  %-44s not installed\n' "$1"
  return 1
}

for f in "${files[@]}"; do
  echo "== $(basename "$f")"
  o="$work/o"; rm -rf "$o"; mkdir -p "$o"
  pulisci=$o
  tempo=()
  misura "zafolvi dng-lossless --sensore mosaico" "$tutti" build/zafolvi --convert "$f" "$o" dng-lossless --sensore mosaico
  misura "zafolvi dng (default)" "$tutti" build/zafolvi --convert "$f" "$o" dng
  misura "zafolvi dng (default), 1 core" 0 build/zafolvi --convert "$f" "$o" dng
  misura "zafolvi tiff16 --sensore zademosaic" "$tutti" build/zafolvi --convert "$f" "$o" tiff16 --sensore zademosaic
  misura "zafolvi jpeg" "$tutti" build/zafolvi --convert "$f" "$o" jpeg
  misura "zafolvi heif" "$tutti" build/zafolvi --convert "$f" "$o" heif
  cp "$f" "$work/in.${f##*.}"
  misura "dcraw_emu -4 -T (full development)" "$tutti" dcraw_emu -4 -T "$work/in.${f##*.}"
  # LibRaw 0.20's dcraw_emu has no -D; unprocessed_raw is its unpack-and-write floor.
  misura "unprocessed_raw -T (unpack and write)" "$tutti" unprocessed_raw -T "$work/in.${f##*.}"
  if peer rawtherapee-cli; then
    misura "rawtherapee-cli -t -b16" "$tutti" rawtherapee-cli -o "$o/rt.tif" -t -b16 -Y -c "$f"
    misura "rawtherapee-cli -j95" "$tutti" rawtherapee-cli -o "$o/rt.jpg" -j95 -Y -c "$f"
  fi
  if peer darktable-cli; then
    misura "darktable-cli (16-bit TIFF)" "$tutti" darktable-cli "$f" "$o/dt.tif" --core \
      --conf plugins/imageio/format/tiff/bpp=16 --configdir "$work/dt"
  fi
  echo "  -- ratios (ours / other)"
  if command -v rawtherapee-cli >/dev/null; then
    rapporto "tiff16 zademosaic / rawtherapee-cli -t -b16" "zafolvi tiff16 --sensore zademosaic" \
      "rawtherapee-cli -t -b16"
    rapporto "jpeg / rawtherapee-cli -j95" "zafolvi jpeg" "rawtherapee-cli -j95"
  fi
  if command -v darktable-cli >/dev/null; then
    rapporto "tiff16 zademosaic / darktable-cli" "zafolvi tiff16 --sensore zademosaic" \
      "darktable-cli (16-bit TIFF)"
  fi
  rapporto "dng speed-up, 1 core / $nuclei cores" "zafolvi dng (default), 1 core" "zafolvi dng (default)"
done

echo "== batch: 16 copies of $(basename "$sample")"
mkdir -p "$work/b" "$work/bo" "$work/so"
for i in $(seq 1 16); do cp "$sample" "$work/b/c$i.${sample##*.}"; done
tempo=()
pulisci=$work/bo
misura "zafolvi --batch dng (16 files)" "$tutti" build/zafolvi --batch "$work/bo" dng 0 "$work"/b/*
singoli=0
tempi=""
for ((v = 0; v < volte; v++)); do
  rm -rf "$work/so"/*
  start=$(date +%s.%N)
  for i in $(seq 1 16); do
    taskset -c "$tutti" build/zafolvi --convert "$work/b/c$i.${sample##*.}" "$work/so" dng >/dev/null || singoli=1
  done
  tempi+="$(echo "$(date +%s.%N) - $start" | bc)"$'\n'
done
if [ "$singoli" -ne 0 ]; then
  printf '  %-44s FAILED\n' "16 single runs, one after another"
  falliti=1
else
  tempo["16 single runs"]=$(printf '%s' "$tempi" | mediana)
  printf '  %-44s %6.2f s\n' "16 single runs, one after another" "${tempo["16 single runs"]}"
fi
rapporto "batch / 16 single runs" "zafolvi --batch dng (16 files)" "16 single runs"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$falliti"
