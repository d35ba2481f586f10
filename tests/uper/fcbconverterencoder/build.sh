#!/bin/sh
# Regenerates ../fcbconverterfixtures.h. Needs asn1c (Debian package asn1c), a C
# compiler and the three published uicRailTicketData modules.
set -e
here=$(cd "$(dirname "$0")" && pwd)
modules=${ASN1_DIR:?set ASN1_DIR to the folder of the uicRailTicketData modules}
out="$here/../fcbconverterfixtures.h"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    echo "// Written by tests/uper/fcbconverterencoder from the published modules; do not edit."
    echo
    echo "#pragma once"
    echo
    echo "struct FcbConverterFixture {"
    echo "    const char *name;"
    echo "    const unsigned char *data;"
    echo "    unsigned long size;"
    echo "};"
    echo
} > "$work/header"
for spec in 13:1.3.5 2:2.0.3 3:3.0.6; do
    version=${spec%%:*}
    mkdir "$work/v$version"
    (
        cd "$work/v$version"
        asn1c -gen-PER -fcompound-names "$modules/uicRailTicketData_v${spec#*:}.asn" >/dev/null 2>&1
        rm -f converter-sample.c
        cc -w -I. -DFCB_VERSION="$version" -o encoder ./*.c "$here/fcbconverterencoder.c" -lm
        ./encoder >> "$work/header"
    )
done
cp "$work/header" "$out"
