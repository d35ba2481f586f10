/*
 * Decodes UPER-encoded ticket structures by overload resolution: a field's C++ type and its reader
 * tag together select a readField(), and a type and tag that don't fit fail to compile. A
 * generated decode() reads the extension bit if the type has one, then the presence bits, then the
 * fields in list order, and finally skips extension additions. Nested types call their own
 * decode() from readField(), so decoding recurses through the structure. All steps share one
 * decoder and its position, so reading a field too much, too little or out of order shifts
 * everything after it.
 */
#pragma once

// Decoding of the FCB member lists: one reader tag per ASN.1 encoding.

#include "uper/fcb/fcbgadget.h"
#include "uper/uperdecoder.h"

#include <QMetaEnum>

#include <array>
#include <utility>
#include <variant>

namespace Tavimo::Fcb::Fields {

// Both bounds are inclusive and must match the schema, since UPER derives the bit width from them:
// Int(1, 4) spans four values and takes 2 bits.
struct Int
{
    constexpr Int(qint64 min, qint64 max)
        : minimum(min)
        , maximum(max)
    { }
    qint64 minimum;
    qint64 maximum;
};
struct Integer
{
};
struct Bool
{
};
struct IA5
{
};
// The bounds limit the number of characters, not their values.
struct IA5Size
{
    constexpr IA5Size(int min, int max)
        : minimum(min)
        , maximum(max)
    { }
    int minimum;
    int maximum;
};
struct UTF8
{
};
struct Octet
{
};
struct Enum
{
};
// Unlike Enum, one extension bit precedes the index, so swapping the two tags misplaces all later
// reads by a bit.
struct EnumExt
{
};
struct Seq
{
};
struct SeqOf
{
};
struct IntList
{
    constexpr IntList(qint64 min, qint64 max)
        : minimum(min)
        , maximum(max)
    { }
    qint64 minimum;
    qint64 maximum;
};
struct IntegerList
{
};
struct IA5List
{
};
struct UTF8List
{
};
struct Choice
{
};

inline void readField(UPERDecoder &d, int &m, Int r)
{
    // The cast keeps the value only if both bounds fit an int.
    m = static_cast<int>(d.readConstrainedWholeNumber(r.minimum, r.maximum));
}
inline void readField(UPERDecoder &d, qint64 &m, Integer)
{
    m = d.readUnconstrainedWholeNumber();
}
inline void readField(UPERDecoder &d, bool &m, Bool)
{
    m = d.readBoolean();
}
inline void readField(UPERDecoder &d, QByteArray &m, IA5)
{
    m = d.readIA5String();
}
inline void readField(UPERDecoder &d, QByteArray &m, IA5Size r)
{
    m = d.readIA5String(r.minimum, r.maximum);
}
inline void readField(UPERDecoder &d, QString &m, UTF8)
{
    m = d.readUtf8String();
}
inline void readField(UPERDecoder &d, QByteArray &m, Octet)
{
    m = d.readOctetString();
}
inline void readField(UPERDecoder &d, QList<int> &m, IntList r)
{
    m = d.readSequenceOfConstrainedWholeNumber(r.minimum, r.maximum);
}
inline void readField(UPERDecoder &d, QList<qint64> &m, IntegerList)
{
    m = d.readSequenceOfUnconstrainedWholeNumber();
}
inline void readField(UPERDecoder &d, QByteArrayList &m, IA5List)
{
    m = d.readSequenceOfIA5String();
}
inline void readField(UPERDecoder &d, QStringList &m, UTF8List)
{
    m = d.readSequenceOfUtf8String();
}

template<typename E>
int enumKeyCount()
{
    // the key count of the version's registered enum sets the width of the index
    static const int count = QMetaEnum::fromType<E>().keyCount();
    return count;
}

template<typename E>
void readEnumIndex(UPERDecoder &d, E &m)
{
    const auto count = enumKeyCount<E>();
    const auto index = d.readConstrainedWholeNumber(0, count - 1);
    // The bit width can hold more than the enum has keys: with 5 keys the index takes 3 bits, so 5
    // to 7 can arrive and become -1. The index is cast directly, which relies on enum values
    // running from 0 without gaps.
    m = static_cast<E>(index < count ? static_cast<int>(index) : -1);
}

template<typename E>
void readField(UPERDecoder &d, E &m, Enum)
{
    readEnumIndex(d, m);
}

template<typename E>
void readField(UPERDecoder &d, E &m, EnumExt)
{
    if (d.readBoolean()) {
        // a value added in a later schema: unknown here
        d.readNormallySmallNonNegativeWholeNumber();
        m = static_cast<E>(-1);
        return;
    }
    readEnumIndex(d, m);
}

template<typename T>
void readField(UPERDecoder &d, T &m, Seq)
{
    if (d.enterNested()) {
        m.decode(d);
    }
    // Runs even when enterNested() refused, in which case m keeps its previous content.
    d.leaveNested();
}

template<typename T>
void readField(UPERDecoder &d, QList<T> &m, SeqOf)
{
    const auto count = d.readLengthDeterminant();
    QList<T> result;
    // each element takes at least one bit, so the data bounds the reservation
    result.reserve(std::clamp<qsizetype>(d.remainingBits(), 0, count));
    if (d.enterNested()) {
        // Errors are checked before each element, so the one in which decoding failed is still
        // appended and a shortened list is possible.
        for (qsizetype i = 0; i < count && d.canReadElement() && !d.hasError(); ++i) {
            T element;
            element.decode(d);
            result.push_back(std::move(element));
        }
    }
    d.leaveNested();
    m = std::move(result);
}

// CHOICE types are extensible; their variant ends in std::monostate, held for
// an alternative added in a later schema.
template<typename... Ts>
void readField(UPERDecoder &d, std::variant<Ts...> &m, Choice)
{
    using Variant = std::variant<Ts...>;
    // Leaves out the trailing std::monostate, so count is both the number of known alternatives
    // and the index of the monostate.
    constexpr auto count = sizeof...(Ts) - 1;
    if (d.readBoolean()) {
        d.readNormallySmallNonNegativeWholeNumber();
        // The unknown alternative is wrapped with its length, so it can be skipped and the
        // following fields stay readable.
        d.skipOpenType();
        m.template emplace<count>();
        return;
    }
    const auto index = d.readConstrainedWholeNumber(0, count - 1);
    // Three alternatives take a 2-bit index, so 3 can be read although only 0 to 2 exist.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        d.setError("Invalid CHOICE index.");
        m = Variant();
        return;
    }
    if (!d.enterNested()) {
        d.leaveNested();
        return;
    }
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        static_cast<void>(
            ((I == static_cast<std::size_t>(index) ? (m.template emplace<I>().decode(d), true) : false) || ...));
    }
    (std::make_index_sequence<count>());
    d.leaveNested();
}

// An unknown alternative gives an invalid QVariant, so callers testing for a concrete type match
// nothing.
template<typename... Ts>
QVariant choiceToVariant(const std::variant<Ts...> &v)
{
    return std::visit(
        [](const auto &alternative) -> QVariant {
            using T = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else {
                return QVariant::fromValue(alternative);
            }
        },
        v);
}

} // namespace Tavimo::Fcb::Fields

// Pastes the field's kind into the name of the macro to use; the type and any further arguments
// are ignored.
#define FCB_READ(kind, type, name, reader, ...) FCB_READ_##kind(name, reader)
#define FCB_READ_MAND(name, reader) readField(decoder, name, reader);
#define FCB_READ_CHOICE(name, reader) readField(decoder, name, reader);
// The first presence bit belongs to the highest bitset position: with a BitCount of 3, bit number
// 0 is found at presence[2].
#define FCB_READ_OPT(name, reader)                                                                                     \
    if (presence[BitCount - 1 - Bit_##name]) {                                                                         \
        readField(decoder, name, reader);                                                                              \
    }
// An absent field leaves the member untouched, so its default must be in place before decode()
// runs.
#define FCB_READ_DEF(name, reader) FCB_READ_OPT(name, reader)

// clang-format off
/** The decode() of a gadget; Extensible says whether its type carries the extension marker.
 *  Extension additions of a later schema are skipped. */
#define FCB_DECODE(Class, Version, Extensible)                                                                         \
    void Class::decode(Tavimo::UPERDecoder &decoder)                                                                   \
    {                                                                                                                  \
        using namespace Tavimo::Fcb::Fields;                                                                           \
        const bool extended = Extensible && decoder.readBoolean();                                                     \
        presence = decoder.readBitset<BitCount>();                                                                     \
        FCB_LIST_##Class(FCB_READ, FCB_SELECT_##Version)                                                               \
        if (extended) {                                                                                                \
            decoder.skipExtensionAdditions();                                                                          \
        }                                                                                                              \
    }
// clang-format on
