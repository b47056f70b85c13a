#!/bin/bash
# Starts two throwaway PostgreSQL servers on loopback for the connection-test integration tests:
# one without TLS, and one with TLS on a certificate from a throwaway CA (make-certs.sh).
# Usage: pg-start.sh INFO-FILE. Writes the servers' folder, ports, users, passwords and CA files to
# INFO-FILE (readable by its owner only); pg-stop.sh INFO-FILE stops both and removes everything.
# The tests run as root, and PostgreSQL refuses to run as root, so the server runs as postgres.
set -euo pipefail
info=$1
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
here=$(cd "$(dirname "$0")" && pwd)
random() { od -An -N12 -tx1 /dev/urandom | tr -d ' \n'; }

work=$(mktemp -d /tmp/quorlin-pg.XXXXXX)
[ "$(id -u)" -eq 0 ] && chown postgres: "$work"
chmod 700 "$work"
umask 077
printf 'dir=%s\n' "$work" > "$info"

as_server "$bindir/initdb" -D "$work/data" -U postgres -A trust --no-sync -E UTF8 --locale=C.UTF-8 >"$work/initdb.log"
# The superuser comes in through the socket; everyone else over TCP with a real password check.
as_server sh -c "cat > '$work/data/pg_hba.conf'" <<HBA
local all postgres trust
host  all all 127.0.0.1/32 scram-sha-256
HBA

as_server cp -a "$work/data" "$work/data-tls"
# Made as ourselves (the server's user may not be able to read this checkout, e.g. under /root),
# then handed to the server, which insists on owning its key.
bash "$here/make-certs.sh" "$work/certs"
[ "$(id -u)" -eq 0 ] && chown -R postgres: "$work/certs"
as_server sh -c "cat >> '$work/data-tls/postgresql.conf'" <<CONF
ssl = on
ssl_cert_file = '$work/certs/server.crt'
ssl_key_file = '$work/certs/server.key'
CONF

# start DATADIR: starts a server on a free port and prints the port.
start() {
  local attempt port
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if as_server "$bindir/pg_ctl" -D "$1" -l "$1.log" -w -t 60 \
        -o "-p $port -k $work -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null; then
      echo "$port"
      return 0
    fi
  done
  cat "$1.log" >&2
  return 1
}
port=$(start "$work/data")
printf 'datadir=%s\n' "$work/data" >> "$info"
tls_port=$(start "$work/data-tls")
printf 'datadir=%s\n' "$work/data-tls" >> "$info"

password=$(random)
odd_password="a;b}c{d=e '$(random)"
odd_sql=${odd_password//\'/\'\'}
for p in "$port" "$tls_port"; do
  as_server "$bindir/psql" -h "$work" -p "$p" -U postgres -d postgres -v ON_ERROR_STOP=1 -q <<SQL
CREATE ROLE quorlin LOGIN PASSWORD '$password';
CREATE ROLE quorlin_odd LOGIN PASSWORD '$odd_sql';
CREATE DATABASE quorlin OWNER quorlin;
CREATE DATABASE quorlin_hidden;
REVOKE CONNECT ON DATABASE quorlin_hidden FROM PUBLIC;
SQL
done

cat >> "$info" <<INFO
port=$port
user=quorlin
password=$password
odd_user=quorlin_odd
odd_password=$odd_password
database=quorlin
tls_port=$tls_port
ca=$work/certs/ca.crt
other_ca=$work/certs/other-ca.crt
INFO
