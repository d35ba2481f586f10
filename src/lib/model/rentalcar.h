/*
 * Declares RentalCar as a value type that includes the full Organization and Brand headers because
 * its properties use both types.
 */
#pragma once

#include "model/brand.h"
#include "model/datatypes.h"
#include "model/organization.h"

namespace Tavimo {
class RentalCarPrivate;

/** A rental car. */
class TAVIMO_EXPORT RentalCar
{
    TAVIMO_VALUE(RentalCar)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(QString, model, setModel)
    TAVIMO_PROPERTY(Organization, rentalCompany, setRentalCompany)
    TAVIMO_PROPERTY(Brand, brand, setBrand)
};
} // namespace Tavimo

// Registers the type for use in a QVariant.
Q_DECLARE_METATYPE(Tavimo::RentalCar)
