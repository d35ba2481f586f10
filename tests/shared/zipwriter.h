#pragma once

// ZIP files written by hand, so that tests can make wallet passes, bundles and
// archives that lie about themselves.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace ZipTest {

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const auto byte : data) {
        crc ^= quint8(byte);
        for (int i = 0; i < 8; ++i) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

class ZipWriter
{
public:
    /** A stored entry. */
    ZipWriter &add(const QByteArray &name, const QByteArray &data)
    {
        m_entries.push_back({ name, data, data, 0, std::nullopt });
        return *this;
    }
    /** A deflated entry. */
    ZipWriter &addDeflated(const QByteArray &name, const QByteArray &data)
    {
        // qCompress gives a four-byte length, a zlib header and an Adler-32 trailer around raw deflate data.
        const auto z = qCompress(data, 9);
        m_entries.push_back({ name, data, z.mid(6, z.size() - 10), 8, std::nullopt });
        return *this;
    }
    /** A deflated entry whose headers state @p claimedSize as its uncompressed size. */
    ZipWriter &addDeflatedClaiming(const QByteArray &name, const QByteArray &data, quint32 claimedSize)
    {
        addDeflated(name, data);
        m_entries.back().claimedSize = claimedSize;
        return *this;
    }

    QByteArray write() const
    {
        QByteArray out;
        QByteArray directory;
        for (const auto &e : m_entries) {
            const auto offset = quint32(out.size());
            const auto crc = crc32(e.data);
            const auto size = e.claimedSize.value_or(quint32(e.data.size()));
            out += le32(0x04034b50) + le16(20) + le16(0x0800) + le16(e.method) + le16(0) + le16(0x21) + le32(crc)
                + le32(quint32(e.stored.size())) + le32(size) + le16(quint16(e.name.size())) + le16(0) + e.name
                + e.stored;
            directory += le32(0x02014b50) + le16(20) + le16(20) + le16(0x0800) + le16(e.method) + le16(0) + le16(0x21)
                + le32(crc) + le32(quint32(e.stored.size())) + le32(size) + le16(quint16(e.name.size())) + le16(0)
                + le16(0) + le16(0) + le16(0) + le32(0) + le32(offset) + e.name;
        }
        const auto directoryOffset = quint32(out.size());
        out += directory;
        out += le32(0x06054b50) + le16(0) + le16(0) + le16(quint16(m_entries.size())) + le16(quint16(m_entries.size()))
            + le32(quint32(directory.size())) + le32(directoryOffset) + le16(0);
        return out;
    }

private:
    struct Entry
    {
        QByteArray name;
        QByteArray data;
        QByteArray stored;
        quint16 method;
        std::optional<quint32> claimedSize;
    };

    static QByteArray le16(quint16 v)
    {
        QByteArray b(2, '\0');
        b[0] = char(v & 0xff);
        b[1] = char(v >> 8);
        return b;
    }
    static QByteArray le32(quint32 v) { return le16(quint16(v & 0xffff)) + le16(quint16(v >> 16)); }

    QList<Entry> m_entries;
};

/** A wallet pass holding @p passJson as its pass.json. */
inline QByteArray passFile(const QJsonObject &passJson)
{
    return ZipWriter().addDeflated("pass.json", QJsonDocument(passJson).toJson()).write();
}

} // namespace ZipTest
