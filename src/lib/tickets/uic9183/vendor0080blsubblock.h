#pragma once

#include "tickets/uic9183/uic9183block.h"

#include <QMetaType>
#include <QString>

namespace Tavimo {

/** One S-block of a 0080BL record: 'S', a 3-character id, a 4-digit length
 *  and that many bytes of text. */
class TAVIMO_EXPORT Vendor0080BLSubBlock
{
    Q_GADGET
    Q_PROPERTY(QString content READ toString)

public:
    /** A null S-block. */
    Vendor0080BLSubBlock();
    /** The S-block at content offset @p offset of @p record; null when it
     *  does not fit the record or its header is malformed. */
    Vendor0080BLSubBlock(const Uic9183Block &record, int offset);

    bool isNull() const { return m_block.isNull(); }
    /** The 3 id characters, not NUL-terminated; null for a null S-block. */
    const char *id() const;
    /** The length of the text; 0 for a null S-block. */
    int contentSize() const;
    /** The whole S-block, its 8 header bytes included. */
    int size() const;
    /** The text bytes; null for a null S-block. */
    const char *content() const;
    /** All text bytes as UTF-8; NUL bytes do not end it. */
    QString toString() const;

    /** The S-block behind this one; null at the end of the record. */
    Vendor0080BLSubBlock nextBlock() const;

private:
    Uic9183Block m_block;
    int m_offset = 0;
    int m_size = 0; // the text length, checked against the record
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor0080BLSubBlock)
