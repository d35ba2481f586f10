/* Writes the barcode header test frames with a uPER encoder that asn1c
 * generates from the published header module of version HEADER_VERSION (1 or
 * 2); see README.md. Prints part of a C++ header. */

#include "UicBarcodeHeader.h"

#include "../fcbfixtures.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Zeroed memory matters: a NULL pointer marks an optional member as absent, so the fixtures set
   just what they want encoded. */
#define NEW(x) ((x) = calloc(1, sizeof(*(x))))
/* The list keeps the pointer itself, so elem has to come from the heap and stay allocated until
   the encoding is done. */
#define ADD(owner, elem) ASN_SEQUENCE_ADD(&(owner)->list, (elem))

/* Optional integers are pointers in the generated structs, which is how a present 0 differs from a
   missing value. */
static long *num(long v)
{
    long *p = calloc(1, sizeof(long));
    *p = v;
    return p;
}

static IA5String_t *ia5(const char *s)
{
    /* With -1 the length is taken from the terminating zero. */
    return OCTET_STRING_new_fromBuf(&asn_DEF_IA5String, s, -1);
}

/* Takes the size explicitly, as binary data may contain zeros. */
static OCTET_STRING_t *octets(const char *s, int size)
{
    return OCTET_STRING_new_fromBuf(&asn_DEF_OCTET_STRING, s, size);
}

static OBJECT_IDENTIFIER_t *oid(const unsigned long *arcs, int count)
{
    OBJECT_IDENTIFIER_t *o;
    NEW(o);
    if (OBJECT_IDENTIFIER_set_arcs(o, arcs, sizeof(arcs[0]), count) != 0) {
        fprintf(stderr, "bad object identifier\n");
        exit(1);
    }
    return o;
}

static DataType_t *block(const char *format, const void *data, int size)
{
    DataType_t *d;
    NEW(d);
    OCTET_STRING_fromString(&d->dataFormat, format);
    OCTET_STRING_fromBuf(&d->data, data, size);
    return d;
}

/* Checks the constraints before encoding, so that a value out of range is reported by name. Errors
   go to stderr with exit code 1; stdout carries just the C++ source. The caller keeps the header. */
static void emit(const char *name, UicBarcodeHeader_t *header)
{
    char errbuf[256];
    size_t errlen = sizeof(errbuf);
    if (asn_check_constraints(&asn_DEF_UicBarcodeHeader, header, errbuf, &errlen)) {
        fprintf(stderr, "%s: constraint violated: %s\n", name, errbuf);
        exit(1);
    }
    void *buffer = NULL;
    const ssize_t size = uper_encode_to_new_buffer(&asn_DEF_UicBarcodeHeader, NULL, header, &buffer);
    if (size < 0) {
        fprintf(stderr, "%s: encoding failed\n", name);
        exit(1);
    }
    printf("static const unsigned char %s[] = {", name);
    for (ssize_t k = 0; k < size; ++k) {
        /* Starts a new line at every 16th byte. */
        printf("%s0x%02x,", k % 16 ? " " : "\n    ", ((unsigned char *)buffer)[k]);
    }
    printf("\n};\n\n");
    free(buffer);
}

#if HEADER_VERSION == 1
#define FORMAT "U1"
/* Joins adjacent literals: NAME("Single") becomes "dosipasV1Single", so the output of both
   versions fits into one program. */
#define NAME(n) "dosipasV1" n
#else
#define FORMAT "U2"
#define NAME(n) "dosipasV2" n
#endif

static const unsigned long keyAlg[] = { 1, 2, 840, 10045, 3, 1, 7 };
static const unsigned long signingAlg[] = { 2, 16, 840, 1, 101, 3, 4, 3, 2 };
static const unsigned long ecdsa[] = { 1, 2, 840, 10045, 4, 3, 2 };
/* Under first arc 2 the second may exceed 39; the two are encoded as one number, 2 * 40 + 999 =
   1079, which needs more than one byte. The last arc is the largest 32-bit value. */
static const unsigned long large[] = { 2, 999, 4294967295UL };

int main(void)
{
    /* one FCB3 block, only the security provider's number */
    UicBarcodeHeader_t single = { 0 };
    OCTET_STRING_fromString(&single.format, FORMAT);
    single.level2SignedData.level1Data.securityProviderNum = num(1080);
    ADD(&single.level2SignedData.level1Data.dataSequence, block("FCB3", fcbMinimal, sizeof(fcbMinimal)));
    emit(NAME("Single"), &single);

    /* every member, several blocks, a dynamic content block on level 2, values at the ends of their ranges */
    UicBarcodeHeader_t full = { 0 };
    OCTET_STRING_fromString(&full.format, FORMAT);
    Level1DataType_t *l1 = &full.level2SignedData.level1Data;
    l1->securityProviderNum = num(32000);
    l1->securityProviderIA5 = ia5("PROVIDER");
    l1->keyId = num(99999);
    ADD(&l1->dataSequence, block("_1080VENDOR", "\x01\x02\x03", 3));
    ADD(&l1->dataSequence, block("FCB3", fcbReservation, sizeof(fcbReservation)));
    /* Repeats the format name in lower case, next to the FCB3 block above. */
    ADD(&l1->dataSequence, block("fcb3", fcbMinimal, sizeof(fcbMinimal)));
    l1->level1KeyAlg = oid(keyAlg, 7);
    l1->level2KeyAlg = oid(large, 3);
    l1->level1SigningAlg = oid(signingAlg, 9);
    l1->level2SigningAlg = oid(ecdsa, 7);
    l1->level2PublicKey = octets("\x04\xaa\xbb\xcc", 4);
#if HEADER_VERSION == 2
    /* The header struct of version 1 has no validity members, so these lines would not compile
       there. 1439 is the last minute of a day, 23 * 60 + 59. */
    l1->endOfValidityYear = num(2269);
    l1->endOfValidityDay = num(366);
    l1->endOfValidityTime = num(1439);
    l1->validityDuration = num(3600);
#endif
    full.level2SignedData.level1Signature = octets("\x30\x06\x02\x01\x01\x02\x01\x02", 8);
    full.level2SignedData.level2Data = block("FDC1", "\x11\x22\x33\x44\x55", 5);
    full.level2Signature = octets("\x30\x06\x02\x01\x03\x02\x01\x04", 8);
    emit(NAME("Full"), &full);

    /* no key id, a provider by text and lowest values, blocks of unknown formats only */
    UicBarcodeHeader_t unknown = { 0 };
    OCTET_STRING_fromString(&unknown.format, FORMAT);
    unknown.level2SignedData.level1Data.securityProviderIA5 = ia5("X");
#if HEADER_VERSION == 2
    unknown.level2SignedData.level1Data.endOfValidityYear = num(2016);
    unknown.level2SignedData.level1Data.validityDuration = num(1);
#endif
    ADD(&unknown.level2SignedData.level1Data.dataSequence, block("XYZ1", "abc", 3));
    /* Valid FCB data under a name with a trailing space: the format name has to match exactly, or
       this block would not count as unknown. */
    ADD(&unknown.level2SignedData.level1Data.dataSequence, block("FCB3 ", fcbMinimal, sizeof(fcbMinimal)));
    emit(NAME("UnknownFormats"), &unknown);
    return 0;
}
