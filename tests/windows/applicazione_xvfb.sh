#!/usr/bin/env bash
# The real executable on a virtual display: started with the four complete
# samples under a temporary HOME, it photographs both windows in both themes
# and both languages into SCREENS, converts the queue to DNG through its
# Convert button and closes; every output must pass exiftool's validation.
# Usage: applicazione_xvfb.sh ZAFOLVI SAMPLES SCREENS
set -euo pipefail
programma=$1 campioni=$2 schermate=$3
for t in xvfb-run xauth exiftool; do
  command -v "$t" >/dev/null || { echo "SKIP: $t missing"; exit 77; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home/.config/ZAFolvi" "$tmp/uscita" "$tmp/run" "$schermate"
chmod 700 "$tmp/run"
# DNG into a folder of the test's own; no update checks (there is no network).
cat >"$tmp/home/.config/ZAFolvi/preferenze.json" <<JSON
{"impostazioniConversione": {"format": "dng", "folder": "$tmp/uscita"},
 "aggiornamentiAutomatici": false}
JSON

file=()
for n in canon-eos-d30.crw canon-eos-kiss-x4.dng canon-powershot-g2.crw nikon-d1.nef; do
  file+=("$campioni/$n")
done

# The start time is taken on the display's side, so Xvfb's own start is not counted.
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/run" \
  ZAFOLVI_SCHERMATE="$schermate" QT_SCALE_FACTOR=1 \
  timeout 900 xvfb-run -a -s "-screen 0 1920x1200x24" \
  sh -c 'ZAFOLVI_AVVIO_NS=$(date +%s%N) exec "$0" "$@"' "$programma" "${file[@]}" \
  | tee "$tmp/riporto.txt"
stato=${PIPESTATUS[0]}
[ "$stato" -eq 0 ] || { echo "FAIL: exit status $stato"; exit 1; }

fallito=0
for n in canon-eos-d30 canon-eos-kiss-x4 canon-powershot-g2 nikon-d1; do
  f="$tmp/uscita/$n.dng"
  grep -q "^file: $n\.[a-z]* | .* | $f\$" "$tmp/riporto.txt" || { echo "FAIL: $n not reported as written"; fallito=1; continue; }
  esito=$(exiftool -validate -warning -error -a "$f" 2>&1)
  echo "$esito" | grep -q "^Validate *: OK" || { echo "FAIL: $f: $esito"; fallito=1; }
done
for tema in scuro zandoro; do
  for lingua in it en; do
    for w in principale impostazioni-generale impostazioni-informazioni impostazioni-aggiornamenti; do
      [ -s "$schermate/$w-$tema-$lingua.png" ] || { echo "FAIL: $w-$tema-$lingua.png missing"; fallito=1; }
    done
  done
done
[ "$fallito" -eq 0 ] && echo "applicazione: 4 DNG validated, 16 screenshots in $schermate"
exit "$fallito"
