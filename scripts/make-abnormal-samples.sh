#!/usr/bin/env bash
# Remakes samples/anomalies/: one document per classic abnormal karyotype, built from its formula on the
# human 400-band sample by caryo-cli formula. Run from anywhere after a build:
#   scripts/make-abnormal-samples.sh [path/to/caryo-cli]   (build/bin/caryo-cli by default)
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cli="${1:-$racine/build/bin/caryo-cli}"
espece="$racine/samples/homo-sapiens-400.XKyx"
dossier="$racine/samples/anomalies"

if [[ ! -x "$cli" ]]; then
  echo "caryo-cli introuvable : $cli (construire d'abord, ou donner son chemin)" >&2
  exit 1
fi
mkdir -p "$dossier"

# File name, then formula.
echantillons=(
  "trisomie-21"                         "47,XY,+21"
  "syndrome-de-turner"                  "45,X"
  "syndrome-de-klinefelter"             "47,XXY"
  "translocation-9-22"                  "46,XY,t(9;22)(q34;q11.2)"
  "translocation-robertsonienne-14-21"  "45,XX,der(14;21)(q10;q10)"
  "trisomie-21-par-translocation"       "46,XY,der(14;21)(q10;q10),+21"
  "cri-du-chat"                         "46,XY,del(5)(p15.2)"
  "isochromosome-x"                     "46,X,i(X)(q10)"
  "anneau-7"                            "46,XX,r(7)(p22q36)"
  "mosaique-turner"                     "mos 45,X[6]/46,XX[14]"
)

for ((i = 0; i < ${#echantillons[@]}; i += 2)); do
  nom="${echantillons[i]}"
  formule="${echantillons[i + 1]}"
  # The command prints the formula it wrote, normalised: it must be the one given.
  ecrite="$("$cli" formula "$formule" --on "$espece" -o "$dossier/$nom.XKyx")"
  if [[ "$ecrite" != "$formule" ]]; then
    echo "$nom : la formule « $formule » s'écrit « $ecrite »" >&2
    exit 1
  fi
  echo "$dossier/$nom.XKyx  $formule"
done
