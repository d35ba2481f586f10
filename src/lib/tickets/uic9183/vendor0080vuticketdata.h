#pragma once

#include "tickets/uic9183/uic9183block.h"

#include <QDateTime>
#include <QMetaType>

namespace Tavimo {

/** One ticket entry of a 0080VU record, read in place from the record:
 *  26 fixed bytes followed by an area list of areaListLength bytes. */
class TAVIMO_EXPORT Vendor0080VUTicketData
{
    Q_GADGET
    Q_PROPERTY(uint authorizationNumber READ authorizationNumber)
    Q_PROPERTY(uint kvpOrgId READ kvpOrgId)
    Q_PROPERTY(uint productNumber READ productNumber)
    Q_PROPERTY(uint pvOrgId READ pvOrgId)
    Q_PROPERTY(QDateTime validFrom READ validFrom)
    Q_PROPERTY(QDateTime validUntil READ validUntil)
    Q_PROPERTY(uint price READ price)
    Q_PROPERTY(uint samSequnceNumber READ samSequnceNumber)
    Q_PROPERTY(uint areaListLength READ areaListLength)

public:
    /** The fixed part of an entry, the area list not included. */
    static constexpr int FixedSize = 26;

    /** Null; every field reads as 0 or an invalid date-time. */
    Vendor0080VUTicketData() = default;
    /** The entry at content offset @p offset of @p record; null unless its
     *  fixed part lies inside the record. */
    Vendor0080VUTicketData(const Uic9183Block &record, int offset);

    bool isNull() const { return m_block.isNull(); }
    /** The content offset of the entry behind this one. */
    qint64 nextOffset() const;

    uint authorizationNumber() const;
    uint kvpOrgId() const;
    uint productNumber() const;
    uint pvOrgId() const;
    /** Packed VDV date-times, local time. */
    QDateTime validFrom() const;
    QDateTime validUntil() const;
    uint price() const;
    uint samSequnceNumber() const;
    uint areaListLength() const;

private:
    uint read(int field, int length) const;
    QDateTime readDateTime(int field) const;

    Uic9183Block m_block;
    int m_offset = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor0080VUTicketData)
