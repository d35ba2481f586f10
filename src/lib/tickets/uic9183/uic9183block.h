#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Tavimo {

/** One record of an inflated UIC 918.3 payload: a view that shares the
 *  payload bytes and stays usable after the parser that made it is gone. */
class TAVIMO_EXPORT Uic9183Block
{
    Q_GADGET
    Q_PROPERTY(QString contentText READ contentText)

public:
    /** A null block. */
    Uic9183Block();
    /** The record at @p offset of the payload @p data; null when its header is
     *  incomplete, its size is no number, below 12 or runs past the data. */
    Uic9183Block(const QByteArray &data, int offset);
    Uic9183Block(const Uic9183Block &);
    Uic9183Block(Uic9183Block &&) noexcept;
    ~Uic9183Block();
    Uic9183Block &operator=(const Uic9183Block &);
    Uic9183Block &operator=(Uic9183Block &&) noexcept;

    bool isNull() const { return m_data.isEmpty(); }

    /** The 6 characters of the record id, not NUL-terminated; null for a null block. */
    const char *name() const;
    /** Whether the record id is @p id (at most 6 characters, ending at a NUL in @p id). */
    bool isA(const char *id) const;
    /** The record version. */
    int version() const;
    /** The declared record size, the 12 header bytes included. */
    int size() const;

    /** The bytes after the record header; null for a null block. */
    const char *content() const { return isNull() ? nullptr : m_data.constData() + m_offset + 12; }
    /** The number of content bytes. */
    int contentSize() const { return !isNull() && m_size > 12 ? m_size - 12 : 0; }
    /** The content as UTF-8 text up to its first NUL byte. */
    QString contentText() const;

    /** The record behind this one; null at the end of the payload. */
    Uic9183Block nextBlock() const;

    /** Equal declared sizes and equal record bytes; two null blocks are equal. */
    bool operator==(const Uic9183Block &other) const;

private:
    QByteArray m_data;
    int m_offset = 0;
    int m_size = 0; // declared size, checked against the data
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183Block)
