#!/bin/bash
# Makes throwaway TLS material for the live tests in FOLDER: a CA (ca.crt) and the server's
# certificate it signed (server.crt, server.key), issued to "localhost" only, so that a client
# that connects to 127.0.0.1 and checks the name sees a mismatch; and an unrelated CA
# (other-ca.crt) that a client can wrongly trust. Usage: make-certs.sh FOLDER
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
umask 077
ossl() { openssl "$@" 2>/dev/null; }
make_ca() { # NAME CN
  ossl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -days 2 -subj "/CN=$2" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout "$1.key" -out "$1.crt"
}
make_ca ca "Quorlin test CA"
make_ca other-ca "Quorlin unrelated CA"
ossl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -subj /CN=localhost -keyout server.key -out server.csr
printf 'subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > server.ext
ossl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -sha256 \
  -extfile server.ext -out server.crt
rm -f server.csr server.ext ca.srl ca.key other-ca.key
chmod 644 ca.crt other-ca.crt server.crt
