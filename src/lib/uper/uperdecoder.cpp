/*
 * Decodes unaligned PER values from a bit view. Each read starts at the shared bit offset where
 * the last one ended, so calls must follow the schema order exactly. Errors are recorded rather
 * than thrown and reading carries on with fallback values, so a result counts only once the error
 * state has been looked at after checkEnd().
 */
#include "uper/uperdecoder.h"

#include <algorithm>
#include <bit>
#include <charconv>

using namespace Tavimo;

// Deeper than any real ticket; keeps recursive lists from exhausting the stack.
constexpr int MaximumDepth = 32;

UPERDecoder::UPERDecoder(BitView view)
    : m_view(view)
{ }

UPERDecoder::~UPERDecoder() = default;

// The offset moves on even past the end of the view, which is what lets checkEnd() notice the
// overrun later.
quint64 UPERDecoder::readBits(int count)
{
    const auto value = m_view.bits(m_offset, count);
    m_offset += count;
    return value;
}

qint64 UPERDecoder::readConstrainedWholeNumber(qint64 minimum, qint64 maximum)
{
    // Subtracting as unsigned stays defined where the signed difference would overflow. Bounds 3
    // and 10 give a range of 7 and so 3 bits; equal bounds take no bits.
    const auto range = static_cast<quint64>(maximum) - static_cast<quint64>(minimum);
    const int n = std::bit_width(range);
    const auto v = readBits(n);
    return static_cast<qint64>(static_cast<quint64>(minimum) + v);
}

qint64 UPERDecoder::readUnconstrainedWholeNumber()
{
    const auto n = readLengthDeterminant();
    if (n > 8) {
        setError("Encountered INTEGER bigger than 64bit, not implemented.");
        return 0;
    }
    if (n == 0) {
        return 0;
    }
    const int bits = static_cast<int>(n * 8);
    auto v = readBits(bits);
    // Sign-extends the two's complement value: the single octet 0xFE has its top bit set, so the
    // bits above it are filled with ones and the result is -2. Eight octets are left out, as a
    // shift by 64 is undefined.
    if (bits < 64 && (v >> (bits - 1)) & 1) {
        v |= ~quint64(0) << bits;
    }
    return static_cast<qint64>(v);
}

qsizetype UPERDecoder::readLengthDeterminant()
{
    // A first octet up to 0x7F is the length itself. With 0x81 0x2C the low six bits give 1, so
    // the length is 1 * 256 + 44 = 300.
    const auto b = readBits(8);
    if (b <= 0x7F) {
        return static_cast<qsizetype>(b);
    }
    if (b <= 0xBF) {
        const auto c = readBits(8);
        return static_cast<qsizetype>((b & 0x3F) * 256 + c);
    }
    if (b >= 0xC1 && b <= 0xC4) {
        return static_cast<qsizetype>((b - 0xC0) * 16384);
    }
    setError("Encountered invalid length determinant.");
    return 0;
}

qint64 UPERDecoder::readNormallySmallNonNegativeWholeNumber()
{
    // A clear flag bit means that the value follows in six bits, so 0 to 63 takes seven bits in
    // all.
    if (!readBoolean()) {
        return static_cast<qint64>(readBits(6));
    }
    // semi-constrained with a lower bound of 0: a length and that many octets
    const auto n = readLengthDeterminant();
    if (n > 8) {
        setError("Encountered INTEGER bigger than 64bit, not implemented.");
        return 0;
    }
    // Eight octets with the top bit set turn negative in this cast; skipExtensionAdditions()
    // rejects such a count.
    return static_cast<qint64>(readBits(static_cast<int>(n * 8)));
}

bool UPERDecoder::readBoolean()
{
    return readBits(1);
}

QByteArray UPERDecoder::readIA5String()
{
    const auto count = readLengthDeterminant();
    QByteArray result(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        result[i] = static_cast<char>(readBits(7));
    }
    return result;
}

QByteArray UPERDecoder::readIA5String(int minimum, int maximum)
{
    // A fixed-size string has no length in the data, so its characters start at once.
    const auto count = minimum == maximum ? minimum : readConstrainedWholeNumber(minimum, maximum);
    if (count < 0 || count > 0xFFFF) {
        return {};
    }
    QByteArray result(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        result[i] = static_cast<char>(readBits(7));
    }
    return result;
}

QString UPERDecoder::readUtf8String()
{
    return QString::fromUtf8(readOctetString());
}

QByteArray UPERDecoder::readOctetString()
{
    const auto n = readLengthDeterminant();
    const auto result = m_view.bytesAt(m_offset, n);
    // Moves by the full declared length whatever bytesAt() returned, so a cut-off string still
    // shows up in checkEnd().
    m_offset += n * 8;
    return result;
}

// Checked before each list element, so a large count in short data ends the loop instead of
// running on.
bool UPERDecoder::canReadElement()
{
    if (atEnd()) {
        setError("SEQUENCE OF count exceeds the data.");
        return false;
    }
    return true;
}

// Reads the count, then calls the reader once per element. If the data runs out early, the
// elements read so far are returned and the error is set.
template<typename List, typename Reader>
static List readList(UPERDecoder &decoder, Reader reader)
{
    const auto count = decoder.readLengthDeterminant();
    List result;
    // every element takes at least one bit, so the data bounds the reservation
    result.reserve(std::clamp<qsizetype>(decoder.remainingBits(), 0, count));
    for (qsizetype i = 0; i < count && decoder.canReadElement(); ++i) {
        result.push_back(reader());
    }
    return result;
}

QList<int> UPERDecoder::readSequenceOfConstrainedWholeNumber(qint64 minimum, qint64 maximum)
{
    // Elements are narrowed to int, so both bounds must fit in one.
    return readList<QList<int>>(*this, [&] { return static_cast<int>(readConstrainedWholeNumber(minimum, maximum)); });
}

QList<qint64> UPERDecoder::readSequenceOfUnconstrainedWholeNumber()
{
    return readList<QList<qint64>>(*this, [this] { return readUnconstrainedWholeNumber(); });
}

QByteArrayList UPERDecoder::readSequenceOfIA5String()
{
    return readList<QByteArrayList>(*this, [this] { return readIA5String(); });
}

QStringList UPERDecoder::readSequenceOfUtf8String()
{
    return readList<QStringList>(*this, [this] { return readUtf8String(); });
}

// Returns the identifier in dotted decimal: the octets 2A 86 48 give 42, split into 1 and 2, then
// 6 * 128 + 72 = 840, hence 1.2.840.
QByteArray UPERDecoder::readObjectIdentifier()
{
    const auto n = readLengthDeterminant();
    if (n == 0 || m_offset + 8 * n > m_view.size()) {
        return {};
    }
    qsizetype remaining = n;
    const auto readSubidentifier = [&]() {
        quint64 value = 0;
        while (remaining > 0) {
            const auto octet = readBits(8);
            --remaining;
            value = (value << 7) | (octet & 0x7F);
            // A clear top bit marks the last octet of a subidentifier.
            if ((octet & 0x80) == 0) {
                break;
            }
        }
        return value;
    };
    // a hint: an octet carries 7 bits, about two digits
    QByteArray result;
    result.reserve(4 * n + 2);
    const auto append = [&result](quint64 value) {
        // The largest quint64 has 20 digits, and to_chars adds no terminator.
        char digits[20];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        result.append(digits, end - digits);
    };
    const auto first = readSubidentifier();
    // The first subidentifier packs two arcs as 40 * arc + second. The cap at 2 matters because
    // only there may the second exceed 39: 120 gives 2.40, not 3.0.
    const auto arc = std::min<quint64>(first / 40, 2);
    append(arc);
    result.append('.');
    append(first - 40 * arc);
    while (remaining > 0) {
        result.append('.');
        append(readSubidentifier());
    }
    return result;
}

// The length prefix allows an addition of unknown type to be stepped over undecoded.
void UPERDecoder::skipOpenType()
{
    const auto n = readLengthDeterminant();
    m_offset += n * 8;
}

void UPERDecoder::skipExtensionAdditions()
{
    // the count of the addition bitmap is a normally small length (value + 1)
    const auto countMinusOne = readNormallySmallNonNegativeWholeNumber();
    // Adding as unsigned avoids signed overflow for the largest count.
    const auto count = static_cast<quint64>(countMinusOne) + 1;
    // Each addition needs one presence bit, so the remaining data bounds the allocation below.
    if (countMinusOne < 0 || remainingBits() < 0 || count > static_cast<quint64>(remainingBits())) {
        setError("Extension additions exceed the data.");
        return;
    }
    // The whole bitmap precedes the first addition, so it must be read in full before anything is
    // skipped.
    std::vector<bool> present(static_cast<std::size_t>(count));
    for (auto &&p : present) {
        p = readBoolean();
    }
    for (bool p : present) {
        if (p) {
            skipOpenType();
        }
    }
}

bool UPERDecoder::enterNested()
{
    // Depth 32 is still accepted; the 33rd level fails.
    if (++m_depth > MaximumDepth) {
        setError("Values nested too deeply.");
        return false;
    }
    return true;
}

void UPERDecoder::checkEnd()
{
    // Ending exactly at the last bit, or before it, is no error.
    if (m_offset > m_view.size()) {
        setError("Data ends before the value.");
    }
}

void UPERDecoder::setError(const char *message)
{
    // The offset is in bits and is taken at the time of the call; a later error replaces an
    // earlier one.
    m_error = "uPER decoding error at offset " + QByteArray::number(m_offset) + ": " + message;
}
