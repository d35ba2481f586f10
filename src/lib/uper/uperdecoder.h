#pragma once

#include "tavimo_export.h"
#include "uper/bitview.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>

namespace Tavimo {

/** Reader of unaligned PER (X.691) values over a bit view.
 *  It never stops on bad data: problems are recorded as the last error message,
 *  and the caller rejects the whole value when one was recorded. */
class TAVIMO_EXPORT UPERDecoder
{
public:
    explicit UPERDecoder(BitView view);
    ~UPERDecoder();

    qsizetype offset() const { return m_offset; }
    /** Bits left before the end of the data; negative once the reader went past it. */
    qsizetype remainingBits() const { return m_view.size() - m_offset; }
    bool atEnd() const { return m_offset >= m_view.size(); }

    qint64 readConstrainedWholeNumber(qint64 minimum, qint64 maximum);
    qint64 readUnconstrainedWholeNumber();
    qsizetype readLengthDeterminant();
    /** The normally small non-negative whole number of extension indexes and counts. */
    qint64 readNormallySmallNonNegativeWholeNumber();
    bool readBoolean();
    QByteArray readIA5String();
    QByteArray readIA5String(int minimum, int maximum);
    QString readUtf8String();
    QByteArray readOctetString();
    QList<int> readSequenceOfConstrainedWholeNumber(qint64 minimum, qint64 maximum);
    QList<qint64> readSequenceOfUnconstrainedWholeNumber();
    QByteArrayList readSequenceOfIA5String();
    QStringList readSequenceOfUtf8String();
    QByteArray readObjectIdentifier();

    /** The presence bitmap of a SEQUENCE: the first bit read is bit N - 1. */
    template<std::size_t N>
    std::bitset<N> readBitset()
    {
        std::bitset<N> result;
        for (std::size_t i = 0; i < N;) {
            const int chunk = static_cast<int>(std::min<std::size_t>(N - i, 64));
            const auto bits = readBits(chunk);
            for (int b = 0; b < chunk; ++b) {
                result[N - 1 - i - b] = (bits >> (chunk - 1 - b)) & 1;
            }
            i += chunk;
        }
        return result;
    }

    /** Skips the extension additions after the root components of an extensible SEQUENCE
     *  whose extension bit was set: their bitmap and each addition as an open type. */
    void skipExtensionAdditions();
    /** Skips one open type (a length determinant and that many octets). */
    void skipOpenType();

    /** Nesting of structured values; past the bound an error is recorded. */
    bool enterNested();
    void leaveNested() { --m_depth; }
    /** Checked before each element of a SEQUENCE OF: false with an error once the data has ended. */
    bool canReadElement();
    /** Records an error when the value read went past the end of the data. */
    void checkEnd();

    void setError(const char *message);
    bool hasError() const { return !m_error.isEmpty(); }
    QByteArray errorMessage() const { return m_error; }

private:
    quint64 readBits(int count);

    BitView m_view;
    qsizetype m_offset = 0;
    int m_depth = 0;
    QByteArray m_error;
};

} // namespace Tavimo
