#!/usr/bin/env bash
# Starts or stops the throwaway PostgreSQL server of the gradebook tests: a cluster in a temporary
# folder, reachable only by a Unix socket in that folder, run by an unprivileged user when the
# tests run as root (PostgreSQL refuses root). Without durability (fsync=off) unless FSYNC=on, as
# the import benchmark asks for.
#   postgres.sh start STATE_FILE   writes the socket folder into STATE_FILE
#   postgres.sh stop STATE_FILE
# With PORT set, the server also listens on 127.0.0.1:PORT, for clients that have no Unix socket.
set -euo pipefail
action="$1"
state="$2"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$bin/initdb" ] || { echo "postgres.sh: PostgreSQL is not installed (scripts/setup)" >&2; exit 1; }

as_server=()
if [ "$(id -u)" -eq 0 ]; then
  user=postgres
  id -u "$user" >/dev/null 2>&1 || user=nobody
  as_server=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups --)
fi

stop() {
  local folder
  folder="$(cat "$state" 2>/dev/null)" || return 0
  if [ -d "$folder/data" ]; then
    (cd "$folder" && "${as_server[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1) || true
  fi
  rm -rf "$folder" "$state"
}

case "$action" in
start)
  stop # a server left by an interrupted run
  folder="$(mktemp -d /tmp/vysledky-pg.XXXXXX)"
  [ ${#as_server[@]} -eq 0 ] || chown "$user" "$folder"
  cd "$folder"
  if ! "${as_server[@]}" "$bin/initdb" -D "$folder/data" -U vysledky --auth=trust -E UTF8 \
      --locale=C >"$folder/initdb.log" 2>&1; then
    cat "$folder/initdb.log" >&2
    rm -rf "$folder"
    exit 1
  fi
  if ! "${as_server[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
      -o "-c listen_addresses='${PORT:+127.0.0.1}' ${PORT:+-p $PORT} -c unix_socket_directories='$folder' -c fsync=${FSYNC:-off} -c max_connections=50" \
      start >/dev/null; then
    cat "$folder/server.log" >&2
    rm -rf "$folder"
    exit 1
  fi
  echo "$folder" >"$state"
  echo "postgres.sh: server on $folder"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: postgres.sh start|stop STATE_FILE" >&2
  exit 2
  ;;
esac
