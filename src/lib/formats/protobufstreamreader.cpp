#include "formats/protobufstreamreader.h"

#include <QDebug>
#include <QMetaEnum>

using namespace Tavimo;

ProtobufStreamReader::ProtobufStreamReader(const QByteArray &data)
    : m_data(data)
    , m_size(quint64(data.size()))
{ }

quint64 ProtobufStreamReader::readVarint(quint64 &cursor) const
{
    quint64 value = 0;
    int shift = 0;
    while (cursor < m_size) {
        const auto byte = quint8(m_data[qsizetype(m_base + cursor)]);
        ++cursor;
        // Groups beyond the 64th bit are dropped.
        if (shift < 64) {
            value |= quint64(byte & 0x7F) << shift;
            shift += 7;
        }
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    return value;
}

quint64 ProtobufStreamReader::peekVarint() const
{
    auto cursor = m_cursor;
    return readVarint(cursor);
}

quint64 ProtobufStreamReader::fieldNumber() const
{
    return peekVarint() >> 3;
}

ProtobufStreamReader::WireType ProtobufStreamReader::wireType() const
{
    return WireType(peekVarint() & 0x07);
}

quint64 ProtobufStreamReader::readVarintField()
{
    readVarint();
    return readVarint();
}

std::optional<std::pair<quint64, quint64>> ProtobufStreamReader::readLengthDelimited()
{
    if (wireType() != LEN) {
        return {};
    }
    readVarint();
    const auto length = readVarint();
    // m_cursor <= m_size always; comparing against the rest cannot overflow.
    if (length > m_size - m_cursor) {
        return {};
    }
    const auto offset = m_base + m_cursor;
    m_cursor += length;
    return std::make_pair(offset, length);
}

QString ProtobufStreamReader::readString()
{
    const auto field = readLengthDelimited();
    if (!field) {
        return {};
    }
    return QString::fromUtf8(QByteArrayView(m_data).sliced(qsizetype(field->first), qsizetype(field->second)));
}

ProtobufStreamReader ProtobufStreamReader::readSubMessage()
{
    const auto field = readLengthDelimited();
    if (!field) {
        return {};
    }
    ProtobufStreamReader sub;
    sub.m_data = m_data;
    sub.m_base = field->first;
    sub.m_size = field->second;
    return sub;
}

bool ProtobufStreamReader::atEnd() const
{
    return m_cursor >= m_size;
}

void ProtobufStreamReader::skip()
{
    const auto type = wireType();
    switch (type) {
    case VARINT:
        readVarintField();
        return;
    case LEN:
        readLengthDelimited();
        return;
    default:
        break;
    }
    // Fixed-size and group fields are not used by the messages read here;
    // wire types 6 and 7 do not exist. Either way the rest cannot be walked,
    // and stopping keeps a skipping loop from spinning on the same field.
    const auto key = QMetaEnum::fromType<WireType>().valueToKey(type);
    if (key) {
        qWarning() << "encountered deprecated or unsupported protobuf wire type!" << key;
    } else {
        qWarning() << "encountered deprecated or unsupported protobuf wire type!" << int(type);
    }
    m_cursor = m_size;
}
