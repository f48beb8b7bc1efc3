#!/usr/bin/env bash
# Signs Windows programs and libraries in place (Authenticode, SHA-256) with
# osslsigncode, with the certificate the environment names:
#
#   VOLTARO_SIGN_PKCS12          a PKCS#12 file holding the key and the certificate chain, or
#   VOLTARO_SIGN_PKCS11_MODULE   a PKCS#11 module (a smart card's, a hardware module's) and
#   VOLTARO_SIGN_PKCS11_KEY      the key's pkcs11: URI in its token, and
#   VOLTARO_SIGN_CERTIFICATE     a PEM file of the key's certificate and its chain;
#   VOLTARO_SIGN_PASSWORD        the PKCS#12 file's password or the token's PIN (optional);
#   VOLTARO_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server (optional).
#
# A token is reached through OpenSSL's pkcs11 engine (libengine-pkcs11-openssl),
# looked for in OpenSSL's engine folder or in $OPENSSL_ENGINES.
#
#   sign.sh FILE...   signs each file
#   sign.sh --check   says in one line whether files will be signed, and how:
#                     exit 0 signed, 1 unsigned, 2 when the settings are incomplete
#
# The password goes to osslsigncode through a pipe (-readpass), never on a
# command line, and nothing here prints it. The NSIS script's !finalize lines
# name this script, not the secret.
set -euo pipefail

fail() {
    echo "sign.sh: $*" >&2
    exit 2
}

# Fills SIGNER with osslsigncode's options for the key and the certificate.
# Fails when the settings name a file that is not there or leave a part out.
signer() {
    SIGNER=()
    if [ -n "${VOLTARO_SIGN_PKCS12:-}" ]; then
        [ -z "${VOLTARO_SIGN_PKCS11_MODULE:-}" ] || fail "VOLTARO_SIGN_PKCS12 and VOLTARO_SIGN_PKCS11_MODULE: give one"
        [ -r "$VOLTARO_SIGN_PKCS12" ] || fail "VOLTARO_SIGN_PKCS12: no readable file $VOLTARO_SIGN_PKCS12"
        SIGNER=(-pkcs12 "$VOLTARO_SIGN_PKCS12")
        DESCRIPTION="PKCS#12 file $VOLTARO_SIGN_PKCS12"
    elif [ -n "${VOLTARO_SIGN_PKCS11_MODULE:-}" ]; then
        [ -r "$VOLTARO_SIGN_PKCS11_MODULE" ] ||
            fail "VOLTARO_SIGN_PKCS11_MODULE: no readable module $VOLTARO_SIGN_PKCS11_MODULE"
        [ -n "${VOLTARO_SIGN_PKCS11_KEY:-}" ] || fail "VOLTARO_SIGN_PKCS11_MODULE needs VOLTARO_SIGN_PKCS11_KEY"
        # Found by its name, "pkcs11": osslsigncode 2.5 (Debian 12) takes an engine
        # given by its path for the engine's id, and fails.
        local engines=${OPENSSL_ENGINES:-$(openssl version -e | sed -n 's/^ENGINESDIR: "\(.*\)"$/\1/p')}
        [ -r "$engines/pkcs11.so" ] || fail "no pkcs11 engine in $engines (Debian package libengine-pkcs11-openssl)"
        SIGNER=(-pkcs11module "$VOLTARO_SIGN_PKCS11_MODULE" -key "$VOLTARO_SIGN_PKCS11_KEY")
        [ -n "${VOLTARO_SIGN_CERTIFICATE:-}" ] || fail "VOLTARO_SIGN_PKCS11_MODULE needs VOLTARO_SIGN_CERTIFICATE"
        [ -r "$VOLTARO_SIGN_CERTIFICATE" ] || fail "VOLTARO_SIGN_CERTIFICATE: no readable file $VOLTARO_SIGN_CERTIFICATE"
        # The chain as well, which a token seldom holds.
        SIGNER+=(-certs "$VOLTARO_SIGN_CERTIFICATE")
        DESCRIPTION="PKCS#11 module $VOLTARO_SIGN_PKCS11_MODULE"
    else
        return 1
    fi
    command -v osslsigncode >/dev/null || fail "osslsigncode is not installed (Debian package osslsigncode)"
    if [ -n "${VOLTARO_SIGN_TIMESTAMP_URL:-}" ]; then
        SIGNER+=(-ts "$VOLTARO_SIGN_TIMESTAMP_URL")
        DESCRIPTION+=", time-stamped by $VOLTARO_SIGN_TIMESTAMP_URL"
    fi
}

if [ "${1:-}" = --check ]; then
    if signer; then
        echo "Signing the Windows files with the $DESCRIPTION"
        exit 0
    fi
    echo "Unsigned: no certificate given (VOLTARO_SIGN_PKCS12 or VOLTARO_SIGN_PKCS11_MODULE, see packaging/windows/README.md)"
    exit 1
fi
[ $# -gt 0 ] || fail "usage: sign.sh FILE... | sign.sh --check"
signer || fail "no certificate given (VOLTARO_SIGN_PKCS12 or VOLTARO_SIGN_PKCS11_MODULE)"

# osslsigncode tells what went wrong on its standard output, and nothing secret.
for file in "$@"; do
    [ -f "$file" ] || fail "no file $file"
    signed=$file.signed
    rm -f "$signed"
    if [ -n "${VOLTARO_SIGN_PASSWORD:-}" ]; then
        # printf is a builtin: the password reaches the pipe without a command line of its own.
        said=$(osslsigncode sign "${SIGNER[@]}" -readpass <(printf '%s' "$VOLTARO_SIGN_PASSWORD") \
            -h sha256 -n Voltaro -in "$file" -out "$signed" 2>&1) || fail "could not sign $file: $said"
    else
        said=$(osslsigncode sign "${SIGNER[@]}" -h sha256 -n Voltaro -in "$file" -out "$signed" 2>&1) ||
            fail "could not sign $file: $said"
    fi
    mv -f "$signed" "$file"
done
echo "sign.sh: signed $# file(s) with the $DESCRIPTION"
