# shellcheck shell=bash
# Named, timed steps for .ci/run: each says when it starts, a failure names
# its step, and summary prints every step's time. Sourced.

ci_steps=()

step() {
  local name=$1 started=$SECONDS status=0
  shift
  echo "=== step: $name ($(date -u +%H:%M:%S))"
  # In a subshell of its own, since bash ignores set -e in a function called
  # from a || list; this way every failing command fails the step.
  set +e
  (
    set -e
    "$@"
  )
  status=$?
  set -e
  ci_steps+=("$name $((SECONDS - started)) $status")
  if [ "$status" -ne 0 ]; then
    echo "FAILED step: $name (exit code $status, after $((SECONDS - started)) s)"
    summary
    exit "$status"
  fi
}

# A network command, tried up to four times with a growing pause.
retry() {
  local try
  for try in 1 2 3 4; do
    "$@" && return 0
    [ "$try" -lt 4 ] && { echo "failed, trying again in $((try * 15)) s: $*" >&2; sleep $((try * 15)); }
  done
  return 1
}

summary() {
  local row name seconds status
  echo
  echo "| step | seconds | result |"
  echo "|---|---:|---|"
  for row in "${ci_steps[@]}"; do
    read -r name seconds status <<<"$row"
    echo "| $name | $seconds | $([ "$status" -eq 0 ] && echo passed || echo "FAILED ($status)") |"
  done
}
