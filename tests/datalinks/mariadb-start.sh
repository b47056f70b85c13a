#!/bin/bash
# Starts two throwaway MariaDB servers on loopback for the live connection tests: one that offers
# TLS with a certificate from a throwaway CA (make-certs.sh), one without TLS. Usage:
# mariadb-start.sh INFO-FILE; writes the folder, ports, users and passwords to INFO-FILE
# (readable by its owner only). mariadb-stop.sh INFO-FILE stops both and removes everything.
set -euo pipefail
info=$1
here=$(cd "$(dirname "$0")" && pwd)
random() { od -An -N12 -tx1 /dev/urandom | tr -d ' \n'; }
user=$(id -un)

work=$(mktemp -d /tmp/quorlin-mariadb.XXXXXX)
chmod 700 "$work"
umask 077
printf 'dir=%s\n' "$work" > "$info"
bash "$here/make-certs.sh" "$work/certs"

mariadb-install-db --no-defaults --user="$user" --datadir="$work/data" --auth-root-authentication-method=socket \
  --skip-test-db >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }
cp -a "$work/data" "$work/data-plain"

# start NAME DATADIR [TLS OPTIONS...]: starts a server, waits until it answers, prints its port.
start() {
  local name=$1 datadir=$2
  shift 2
  local attempt port
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    mariadbd --no-defaults --user="$user" --datadir="$datadir" --socket="$work/$name.sock" \
      --pid-file="$work/$name.pid" --bind-address=127.0.0.1 --port="$port" --skip-name-resolve \
      --innodb-buffer-pool-size=16M --innodb-log-file-size=8M --skip-log-bin --log-error="$work/$name.log" \
      "$@" >/dev/null 2>&1 &
    local pid=$! i
    for i in $(seq 1 300); do
      if mariadb-admin --no-defaults --socket="$work/$name.sock" -uroot ping >/dev/null 2>&1; then
        echo "$port"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  cat "$work/$name.log" >&2
  return 1
}

tls_port=$(start tls "$work/data" --ssl-ca="$work/certs/ca.crt" --ssl-cert="$work/certs/server.crt" \
  --ssl-key="$work/certs/server.key")
plain_port=$(start plain "$work/data-plain")

password=$(random)
odd_password="a;b}c{d=e '\"ü€$(random)"
odd_sql=${odd_password//\\/\\\\}
odd_sql=${odd_sql//\'/\\\'}
for name in tls plain; do
  mariadb --no-defaults --socket="$work/$name.sock" -uroot --default-character-set=utf8mb4 <<SQL
CREATE USER 'quorlin'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER 'quorlin_odd'@'127.0.0.1' IDENTIFIED BY '$odd_sql';
CREATE DATABASE quorlin;
GRANT ALL ON quorlin.* TO 'quorlin'@'127.0.0.1', 'quorlin_odd'@'127.0.0.1';
SQL
done

cat >> "$info" <<INFO
port=$tls_port
plain_port=$plain_port
user=quorlin
password=$password
odd_user=quorlin_odd
odd_password=$odd_password
database=quorlin
ca=$work/certs/ca.crt
other_ca=$work/certs/other-ca.crt
INFO
