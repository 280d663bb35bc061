# shellcheck shell=bash disable=SC2154  # $build, $data and $script come from the caller
# What bench/compare and bench/snapshot-compare share: stopping with the reason, commands that
# are never timed when they fail, best-of timing and the generated archives. Sourced; the caller
# sets $build, $data and $script (its own name, for messages) and runs under set -euo pipefail.

# The one Python the benchmarks run, whatever is first on PATH.
# shellcheck disable=SC2034  # used by the callers
python=/usr/bin/python3

fail() {
  echo "$script: $*" >&2
  exit 1
}

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# Runs a command with its output discarded; when it fails, stops the script with the reason.
checked() {
  local status=0
  "$@" >/dev/null 2>"$errors" || status=$?
  if ((status != 0)); then
    fail "'$*' failed with exit status $status: $(tail -n 5 "$errors")"
  fi
}

# Best wall-clock seconds of a command over n rounds; its output is discarded.
best_of() {
  local n=$1
  shift
  local best="" start end i
  for ((i = 0; i < n; ++i)); do
    start=$(date +%s.%N)
    checked "$@"
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
sequential_read() { cat "$1"; }

# Writes $data/$1.olm with the remaining olm-fixture options unless it exists with the same
# options.
generate() {
  local name=$1
  shift
  mkdir -p "$data"
  if [ ! -f "$data/$name.olm" ] || [ "$(cat "$data/$name.options" 2>/dev/null)" != "$*" ]; then
    checked "$build/bin/olm-fixture" "$@" "$data/$name.olm"
    echo "$*" >"$data/$name.options"
  fi
}
