/*
 * Decodes the fixed part of a product's basic data, with each getter reading its own byte range on
 * demand. The object is a view into the element's content, so VdvTicket checks the content size
 * before casting to it. The ranges adjoin without gaps and together fill the 17 bytes.
 */
#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QMetaType>

namespace Tavimo {

/** The basic data of a product (element 0xDA), at least 17 bytes. */
class TAVIMO_EXPORT VdvTicketBasicData
{
    Q_GADGET
    Q_PROPERTY(uint paymentType READ paymentType)
    Q_PROPERTY(uint travelerType READ travelerType)
    Q_PROPERTY(uint includedTravelerType1 READ includedTravelerType1)
    Q_PROPERTY(uint includedTravelerCount1 READ includedTravelerCount1)
    Q_PROPERTY(uint includedTravelerType2 READ includedTravelerType2)
    Q_PROPERTY(uint includedTravelerCount2 READ includedTravelerCount2)
    Q_PROPERTY(uint categroy READ categroy)
    Q_PROPERTY(uint serviceClass READ serviceClass)
    Q_PROPERTY(uint price READ price)
    Q_PROPERTY(uint vat READ vat)
    Q_PROPERTY(uint priceCategory READ priceCategory)
    Q_PROPERTY(uint productNumber READ productNumber)
    TAVIMO_VDV_RECORD(17)
public:
    uint paymentType() const { return read(0, 1); }
    uint travelerType() const { return read(1, 1); }
    uint includedTravelerType1() const { return read(2, 1); }
    uint includedTravelerCount1() const { return read(3, 1); }
    uint includedTravelerType2() const { return read(4, 1); }
    uint includedTravelerCount2() const { return read(5, 1); }
    uint categroy() const { return read(6, 1); }
    // The raw byte; VdvTicket::serviceClass() maps it to the enum and filters out unknown values.
    uint serviceClass() const { return read(7, 1); }
    // Three bytes, so 0x00 0x01 0xF4 gives 500.
    uint price() const { return read(8, 3); }
    uint vat() const { return read(11, 2); }
    uint priceCategory() const { return read(13, 1); }
    uint productNumber() const { return read(14, 3); }
};

// Another data member or a virtual method would enlarge the class and break this.
static_assert(sizeof(VdvTicketBasicData) == VdvTicketBasicData::RecordSize);

} // namespace Tavimo
