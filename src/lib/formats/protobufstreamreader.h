#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>

namespace Tavimo {

/** Walks the fields of a protocol-buffers message in wire format, one at a time.
 *  Truncated data never reads past the end: varints stop at the end and
 *  fields whose length passes it read as absent. */
class TAVIMO_EXPORT ProtobufStreamReader
{
    Q_GADGET

public:
    enum WireType : quint8
    {
        VARINT = 0,
        I64 = 1,
        LEN = 2,
        SGROUP = 3,
        EGROUP = 4,
        I32 = 5,
    };
    Q_ENUM(WireType)

    ProtobufStreamReader() = default;
    explicit ProtobufStreamReader(const QByteArray &data);

    /** The field number of the field at the cursor, which does not move. */
    Q_INVOKABLE quint64 fieldNumber() const;
    /** The wire type of the field at the cursor, which does not move. */
    Q_INVOKABLE Tavimo::ProtobufStreamReader::WireType wireType() const;
    /** The value of the varint field at the cursor. */
    Q_INVOKABLE quint64 readVarintField();
    /** The length-delimited field at the cursor as UTF-8 text; null when
     *  there is no such field or it passes the end of the data. */
    Q_INVOKABLE QString readString();
    /** A reader over the bytes of the length-delimited field at the cursor;
     *  empty when there is no such field or it passes the end of the data. */
    Q_INVOKABLE Tavimo::ProtobufStreamReader readSubMessage();
    Q_INVOKABLE bool atEnd() const;
    /** Moves past the field at the cursor; fields that cannot be skipped end the stream. */
    Q_INVOKABLE void skip();

private:
    /** Reads the varint at @p cursor and moves @p cursor past it. */
    quint64 readVarint(quint64 &cursor) const;
    quint64 readVarint() { return readVarint(m_cursor); }
    quint64 peekVarint() const;
    /** Offset and length of the length-delimited field at the cursor. */
    std::optional<std::pair<quint64, quint64>> readLengthDelimited();

    // Sub-message readers share the bytes of the reader they came from, so
    // they stay usable on their own.
    QByteArray m_data;
    quint64 m_base = 0;
    quint64 m_size = 0;
    quint64 m_cursor = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ProtobufStreamReader)
