#pragma once

#include "tickets/uic9183/uic9183block.h"

#include <QMetaType>

namespace Tavimo {

/** The leading fields of a 0080VU record, read in place from the record. */
class TAVIMO_EXPORT Vendor0080VUCommonData
{
    Q_GADGET
    Q_PROPERTY(uint terminalNumber READ terminalNumber)
    Q_PROPERTY(uint samNumber READ samNumber)
    Q_PROPERTY(uint numberOfPersons READ numberOfPersons)
    Q_PROPERTY(uint numberOfTickets READ numberOfTickets)

public:
    /** Null; every field reads as 0. */
    Vendor0080VUCommonData() = default;
    explicit Vendor0080VUCommonData(const Uic9183Block &record);

    bool isNull() const { return m_block.isNull(); }

    uint terminalNumber() const;
    uint samNumber() const;
    uint numberOfPersons() const;
    uint numberOfTickets() const;

private:
    Uic9183Block m_block;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor0080VUCommonData)
