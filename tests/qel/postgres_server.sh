#!/bin/sh
# A private PostgreSQL server for one test run:
#   postgres_server.sh start FOLDER   makes a cluster in FOLDER (trust login
#                                     for the "postgres" role, listening on
#                                     127.0.0.1 only, on a free port, its
#                                     socket in FOLDER) and starts it; writes
#                                     FOLDER/server.info ("port N" and
#                                     "bin DIR" lines) once it takes
#                                     connections
#   postgres_server.sh pause FOLDER   ends the server at once (immediate
#                                     shutdown), keeping its cluster
#   postgres_server.sh resume FOLDER  starts it again on the same port
#   postgres_server.sh stop FOLDER    stops it and removes FOLDER
# Run as root (the suite in a container), the server runs as the system
# user "postgres", which owns FOLDER. Without the server's packages start
# says so and ends with 0 writing no server.info: the tests that need the
# server then skip.
set -u
command=${1:?start or stop}
folder=${2:?folder}
# The server's socket folder must be a full path.
case $folder in
/*) ;;
*) folder=$PWD/$folder ;;
esac
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}
case $command in
start)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -e /usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so ]; then
    echo "no PostgreSQL server or ODBC driver installed (postgresql, odbc-postgresql): the server tests skip"
    exit 0
  fi
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    echo "no postgres system user: the server tests skip"
    exit 0
  fi
  rm -rf "$folder"
  mkdir -p "$folder" || exit 1
  [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
  as_server "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C >"$folder/initdb.log" 2>&1 ||
    { cat "$folder/initdb.log"; exit 1; }
  # A port nobody listens on now; a server that loses it to another one
  # started meanwhile fails to start, and the next port is tried.
  for attempt in 1 2 3 4 5; do
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    if as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $folder -c fsync=off -c full_page_writes=off" \
        start >/dev/null 2>&1; then
      printf 'port %s\nbin %s\n' "$port" "$bin" >"$folder/server.info"
      echo "PostgreSQL on 127.0.0.1:$port"
      exit 0
    fi
  done
  cat "$folder/server.log"
  exit 1
  ;;
pause)
  # The server ends at once, as when it goes down under its clients; the
  # cluster stays for resume.
  as_server "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1
  exit $?
  ;;
resume)
  port=$(awk '$1 == "port" { print $2 }' "$folder/server.info")
  as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $folder -c fsync=off -c full_page_writes=off" \
    start >/dev/null 2>&1
  exit $?
  ;;
stop)
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1
  fi
  rm -rf "$folder"
  exit 0
  ;;
esac
echo "start or stop" >&2
exit 2
