#!/bin/sh
# Regenerates ../fcbfixtures.h (version 3), ../fcbfixturesv2.h and ../fcbfixturesv13.h.
# Needs asn1c (Debian package asn1c) and a C compiler; ASN1_DIR is the folder of
# the published modules uicRailTicketData_v3.0.6.asn, _v2.0.3.asn and _v1.3.5.asn.
set -e
here=$(cd "$(dirname "$0")" && pwd)
: "${ASN1_DIR:?set ASN1_DIR to the folder of the published modules}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build() { # version module output
    mkdir "$work/$1"
    (
        cd "$work/$1"
        asn1c -gen-PER -fcompound-names "$ASN1_DIR/$2" >/dev/null 2>&1
        rm -f converter-sample.c
        cc -w -DFCB_VERSION="$1" -I. -o fcbencoder ./*.c "$here/fcbencoder.c" -lm
        ./fcbencoder > "$here/../$3"
    )
}
build 3 uicRailTicketData_v3.0.6.asn fcbfixtures.h
build 2 uicRailTicketData_v2.0.3.asn fcbfixturesv2.h
build 13 uicRailTicketData_v1.3.5.asn fcbfixturesv13.h
