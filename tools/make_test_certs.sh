#!/usr/bin/env bash
# Makes the certificates of the update tests' local HTTPS server into $1:
# a test CA, a "localhost" server certificate signed by it, and a second CA
# that the tests do not trust. Generated at build time, never committed.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${ec[@]}" -keyout ca.key -out ca.pem -days 3650 -subj "/CN=Trelvo Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -x509 "${ec[@]}" -keyout other-ca.key -out other-ca.pem -days 3650 -subj "/CN=Trelvo Other CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req "${ec[@]}" -keyout localhost.key -out localhost.csr -subj "/CN=localhost" 2>/dev/null
cat > localhost.ext <<'EXT'
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost
EXT
openssl x509 -req -in localhost.csr -CA ca.pem -CAkey ca.key -set_serial 2 -days 3650 \
  -extfile localhost.ext -out localhost.pem 2>/dev/null
rm -f localhost.csr localhost.ext
