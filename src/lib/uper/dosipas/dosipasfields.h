#pragma once

// The members of every barcode header type, one list per type, shared by the
// two header versions. Entries have the shape of the FCB lists (fcbfields.h):
// X(presence, member type, name, reader); V(v1, v2) picks what differs between
// the versions, an empty argument meaning that version lacks the member. None
// of these types is extensible.
//
// Lists are expanded by dosipasgadget.h (members, properties, presence bits)
// and by dosipasdecode_p.h (decoding).

#define DOSIPAS_LIST_UicBarcodeHeader(X, V)                                                                            \
    X(MAND, QByteArray, format, IA5())                                                                                 \
    X(MAND, Level2DataType, level2SignedData, Seq())                                                                   \
    X(OPT, QByteArray, level2Signature, Octet())

#define DOSIPAS_LIST_Level2DataType(X, V)                                                                              \
    X(MAND, Level1DataType, level1Data, Seq())                                                                         \
    X(OPT, QByteArray, level1Signature, Octet())                                                                       \
    X(OPT, DataType, level2Data, Seq())

// Version 2 adds the end of validity of a dynamic barcode.
#define DOSIPAS_LIST_Level1DataType(X, V)                                                                              \
    X(OPT, int, securityProviderNum, Int(1, 32000))                                                                    \
    X(OPT, QByteArray, securityProviderIA5, IA5())                                                                     \
    X(OPT, int, keyId, Int(0, 99999))                                                                                  \
    X(MAND, QList<DataType>, dataSequence, SeqOf())                                                                    \
    X(OPT, QByteArray, level1KeyAlg, Oid())                                                                            \
    X(OPT, QByteArray, level2KeyAlg, Oid())                                                                            \
    X(OPT, QByteArray, level1SigningAlg, Oid())                                                                        \
    X(OPT, QByteArray, level2SigningAlg, Oid())                                                                        \
    X(OPT, QByteArray, level2PublicKey, Octet())                                                                       \
    V(, X(OPT, int, endOfValidityYear, Int(2016, 2269)))                                                               \
    V(, X(OPT, int, endOfValidityDay, Int(1, 366)))                                                                    \
    V(, X(OPT, int, endOfValidityTime, Int(0, 1439)))                                                                  \
    V(, X(OPT, int, validityDuration, Int(1, 3600)))

#define DOSIPAS_LIST_DataType(X, V)                                                                                    \
    X(MAND, QByteArray, dataFormat, IA5())                                                                             \
    X(MAND, QByteArray, data, Octet())
