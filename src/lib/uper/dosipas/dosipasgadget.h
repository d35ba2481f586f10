#pragma once

// Expands the member lists of dosipasfields.h into the body of a barcode header
// gadget, with the same member, property and presence-bit expansions as the
// FCB gadgets.

#include "uper/dosipas/dosipasfields.h"
#include "uper/fcb/fcbgadget.h"

#define DOSIPAS_SELECT_V1(v1, v2) v1
#define DOSIPAS_SELECT_V2(v1, v2) v2

/** The properties of a gadget; put right after Q_GADGET. */
#define DOSIPAS_PROPERTIES(Class, Version) DOSIPAS_LIST_##Class(FCB_PROPERTY, DOSIPAS_SELECT_##Version)

// clang-format off
/** Members, presence bitmap of Bits bits (checked against the list) and decoding. */
#define DOSIPAS_MEMBERS(Class, Version, Bits)                                                                          \
public:                                                                                                                \
    DOSIPAS_LIST_##Class(FCB_MEMBER, DOSIPAS_SELECT_##Version)                                                         \
    enum : int { DOSIPAS_LIST_##Class(FCB_BIT, DOSIPAS_SELECT_##Version) BitCount };                                   \
    static_assert(BitCount == Bits, "presence bitmap of " #Class);                                                     \
    std::bitset<BitCount> presence;                                                                                    \
    DOSIPAS_LIST_##Class(FCB_ISSET, DOSIPAS_SELECT_##Version)                                                          \
    void decode(Tavimo::UPERDecoder &decoder);
// clang-format on
