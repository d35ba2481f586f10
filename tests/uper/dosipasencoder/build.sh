#!/bin/sh
# Regenerates ../dosipasfixtures.h. Needs asn1c (Debian package asn1c) and a C compiler.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/dosipasfixtures.h"
printf '// Written by tests/uper/dosipasencoder from the published header modules; do not edit.\n\n#pragma once\n\n' > "$out"
for version in 1 2; do
    eval module=\"\${ASN1_MODULE_V$version:?set ASN1_MODULE_V1 and ASN1_MODULE_V2 to the header modules}\"
    mkdir "$work/v$version"
    (
        cd "$work/v$version"
        asn1c -gen-PER -fcompound-names "$module" >/dev/null 2>&1
        rm -f converter-sample.c
        cc -w -I. -DHEADER_VERSION=$version -o dosipasencoder ./*.c "$here/dosipasencoder.c" -lm
        ./dosipasencoder >> "$out"
    )
done
cp "$out" "$here/../dosipasfixtures.h"
