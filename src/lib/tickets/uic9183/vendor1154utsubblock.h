#pragma once

#include "tickets/uic9183/uic9183block.h"

#include <QMetaType>
#include <QString>

namespace Tavimo {

/** One sub-block of a 1154UT record: a 2-character id, a 3-digit length and
 *  that many bytes of text. */
class TAVIMO_EXPORT Vendor1154UTSubBlock
{
    Q_GADGET
    Q_PROPERTY(QString content READ toString)

public:
    /** A null sub-block. */
    Vendor1154UTSubBlock();
    /** The sub-block at content offset @p offset of @p record; null when it
     *  does not fit the record or its length is no number. */
    Vendor1154UTSubBlock(const Uic9183Block &record, int offset);

    bool isNull() const { return m_block.isNull(); }
    /** The 2 id characters, not NUL-terminated; null for a null sub-block. */
    const char *id() const;
    /** The length of the text; 0 for a null sub-block. */
    int contentSize() const;
    /** The whole sub-block, its 5 header bytes included. */
    int size() const;
    /** The text bytes; null for a null sub-block. */
    const char *content() const;
    /** All text bytes as UTF-8; NUL bytes do not end it. */
    QString toString() const;

    /** The sub-block behind this one; null at the end of the record. */
    Vendor1154UTSubBlock nextBlock() const;

private:
    Uic9183Block m_block;
    int m_offset = 0;
    int m_size = 0; // the text length, checked against the record
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor1154UTSubBlock)
