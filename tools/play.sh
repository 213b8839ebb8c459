#!/usr/bin/env bash
# Sets up the machine, builds the game and its content only (no tests, tools' tests or benchmarks) and starts it
# in a window, with the local cloud store (tools/cloudstore) running beside it for the cloud save and the social
# login; its objects and logins stay in <build>/local-cloud between plays. Arguments go to the game (try
# --headless, --size 1920x1080 for landscape, or --social-user NAME to log in without the prompt).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
bash "$top/tools/setup.sh"
BUILD_TARGET=game bash "$top/tools/build.sh"
BUILD_TARGET=cloudstore bash "$top/tools/build.sh"
cloud=$build/local-cloud
mkdir -p "$cloud/files"
rm -f "$cloud/port"
"$build/tools/cloudstore/cloudstore" --root "$cloud" --files "$cloud/files" &
cloud_pid=$!
trap 'kill "$cloud_pid" 2>/dev/null || true; wait "$cloud_pid" 2>/dev/null || true' EXIT
for _ in $(seq 200); do [ -s "$cloud/port" ] && break; sleep 0.05; done
[ -s "$cloud/port" ] || { echo "play.sh: the local cloud store did not start" >&2; exit 1; }
port=$(cat "$cloud/port")
status=0
"$build/app/game" --cloud-url "https://127.0.0.1:$port/b/merge-islands/o/" --gift-url "https://127.0.0.1:$port/files/" \
  --cloud-ca "$cloud/authority.pem" "$@" || status=$?
exit "$status"
