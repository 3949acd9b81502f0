#!/usr/bin/env bash
# Runs a command next to a PostgreSQL of its own: a cluster in a temporary folder, from Debian's
# postgresql package, on a free loopback port, gone afterwards. The command finds it in
# $TWIRQS_TEST_PG. Exits 77 (skipped) where PostgreSQL is not installed or cannot be run.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "skipped: no PostgreSQL (tools/install-deps.sh installs it)"; exit 77
fi
# PostgreSQL refuses to run as root: as root, the cluster belongs to an unprivileged user.
as=()
if [ "$(id -u)" -eq 0 ]; then
  user=postgres
  id "$user" >/dev/null 2>&1 || user=nobody
  if command -v setpriv >/dev/null; then
    as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
  elif command -v runuser >/dev/null; then
    as=(runuser -u "$user" --)
  else
    echo "skipped: running as root without setpriv or runuser"; exit 77
  fi
fi
dir=$(mktemp -d /tmp/twirqs-pg.XXXXXX)
chmod 755 "$dir"
[ ${#as[@]} -eq 0 ] || chown "$user" "$dir"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 20000)))
cleanup() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
"${as[@]}" "$bin/initdb" -D "$dir/data" -U twirqs --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log"; echo "skipped: initdb failed"; exit 77; }
"${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-h 127.0.0.1 -p $port -k $dir -c fsync=off -c max_connections=200" start >/dev/null || {
  cat "$dir/server.log"; exit 1; }
"${as[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U twirqs twirqs
export TWIRQS_TEST_PG="postgresql://twirqs@127.0.0.1:$port/twirqs"
"$@"
