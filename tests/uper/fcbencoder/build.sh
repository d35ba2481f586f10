#!/bin/sh
# Regenerates ../fcbfixtures.h. Needs asn1c (Debian package asn1c) and a C compiler.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
asn1c -gen-PER -fcompound-names "${ASN1_MODULE:?set ASN1_MODULE to the version 3 module}" >/dev/null 2>&1
rm -f converter-sample.c
cc -w -I. -o fcbencoder ./*.c "$here/fcbencoder.c" -lm
./fcbencoder > "$here/../fcbfixtures.h"
