#pragma once

#include "tickets/uic9183/uic9183block.h"

#include <QDate>
#include <QMetaType>
#include <QString>

namespace Tavimo {

/** One order block of a 0080BL record: validity dates and serial number. */
class TAVIMO_EXPORT Vendor0080BLOrderBlock
{
    Q_GADGET
    Q_PROPERTY(QDate validFrom READ validFrom)
    Q_PROPERTY(QDate validTo READ validTo)
    Q_PROPERTY(QString serialNumber READ serialNumber)

public:
    /** A null order block. */
    Vendor0080BLOrderBlock();
    /** The order block at content offset @p offset of @p record. */
    Vendor0080BLOrderBlock(const Uic9183Block &record, int offset);

    bool isNull() const { return m_block.isNull(); }

    /** Invalid for a null order block or a record version other than 2 and 3. */
    QDate validFrom() const;
    QDate validTo() const;
    QString serialNumber() const;

private:
    Uic9183Block m_block;
    int m_offset = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor0080BLOrderBlock)
