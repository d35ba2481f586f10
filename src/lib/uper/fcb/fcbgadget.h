/*
 * Turns one field list per class into several pieces of code. FCB_PROPERTIES and FCB_MEMBERS pass
 * the list a handler macro and a version selector, and the handler pastes an entry's kind onto its
 * own name to reach the MAND, OPT, DEF or CHOICE form. A new kind therefore needs a form in the
 * property, member, bit and IsSet families alike. List order matters, as it fixes the bit
 * positions in the presence bitmap.
 */
#pragma once

// Expands the member lists of fcbfields.h into the body of an FCB gadget:
// its members, read-only properties, presence bitmap and IsSet getters.

#include "uper/fcb/fcbfields.h"

#include <QVariant>

#include <bitset>

namespace Tavimo {
class UPERDecoder;
}

// The Version token is pasted onto FCB_SELECT_, so V13, V2 and V3 are the accepted spellings.
#define FCB_SELECT_V13(v13, v2, v3) v13
#define FCB_SELECT_V2(v13, v2, v3) v2
#define FCB_SELECT_V3(v13, v2, v3) v3

#define FCB_PROPERTY(kind, type, name, ...) FCB_PROPERTY_##kind(type, name)
#define FCB_PROPERTY_MAND(type, name) Q_PROPERTY(type name MEMBER name CONSTANT)
#define FCB_PROPERTY_DEF(type, name) Q_PROPERTY(type name MEMBER name CONSTANT)
// The extra IsSet property tells an absent value from one that is present but zero or empty.
#define FCB_PROPERTY_OPT(type, name)                                                                                   \
    Q_PROPERTY(type name MEMBER name CONSTANT)                                                                         \
    Q_PROPERTY(bool name##IsSet READ name##IsSet)
#define FCB_PROPERTY_CHOICE(type, name) Q_PROPERTY(QVariant name READ name##Variant CONSTANT)

// __VA_OPT__ adds the comma only when more arguments follow, so DEF gets its value and the other
// kinds exactly two arguments.
#define FCB_MEMBER(kind, type, name, reader, ...) FCB_MEMBER_##kind(type, name __VA_OPT__(, ) __VA_ARGS__)
#define FCB_MEMBER_MAND(type, name) type name = {};
#define FCB_MEMBER_OPT(type, name) type name = {};
#define FCB_MEMBER_DEF(type, name, value) type name = value;
#define FCB_MEMBER_CHOICE(type, name)                                                                                  \
    type name;                                                                                                         \
    QVariant name##Variant() const;

#define FCB_BIT(kind, type, name, ...) FCB_BIT_##kind(name)
#define FCB_BIT_MAND(name)
#define FCB_BIT_CHOICE(name)
// The trailing comma lets BitCount close the enum as the count. OPT a, MAND b, DEF c gives Bit_a =
// 0, Bit_c = 1 and BitCount = 2.
#define FCB_BIT_OPT(name) Bit_##name,
#define FCB_BIT_DEF(name) Bit_##name,

#define FCB_ISSET(kind, type, name, ...) FCB_ISSET_##kind(name)
#define FCB_ISSET_MAND(name)
#define FCB_ISSET_CHOICE(name)
#define FCB_ISSET_DEF(name)
// The first field in the list owns the highest bit, while std::bitset counts from the lowest: with
// BitCount 2, bit 0 is read from presence[1].
#define FCB_ISSET_OPT(name)                                                                                            \
    bool name##IsSet() const                                                                                           \
    {                                                                                                                  \
        return presence[BitCount - 1 - Bit_##name];                                                                    \
    }

/** The properties of a gadget; put right after Q_GADGET. */
#define FCB_PROPERTIES(Class, Version) FCB_LIST_##Class(FCB_PROPERTY, FCB_SELECT_##Version)

// clang-format off
/** Members, presence bitmap of Bits bits (checked against the list) and decoding. */
#define FCB_MEMBERS(Class, Version, Bits)                                                                              \
public:                                                                                                                \
    FCB_LIST_##Class(FCB_MEMBER, FCB_SELECT_##Version)                                                                 \
    enum : int { FCB_LIST_##Class(FCB_BIT, FCB_SELECT_##Version) BitCount };                                           \
    static_assert(BitCount == Bits, "presence bitmap of " #Class);                                                     \
    std::bitset<BitCount> presence;                                                                                    \
    FCB_LIST_##Class(FCB_ISSET, FCB_SELECT_##Version)                                                                  \
    void decode(Tavimo::UPERDecoder &decoder);
// clang-format on
