/*
 * Declares a LocalBusiness subtype without extra properties, which therefore offers the address
 * and coordinates of Organization.
 */
#pragma once

#include "model/localbusiness.h"

namespace Tavimo {
class FoodEstablishmentPrivate;

/** A restaurant. */
class TAVIMO_EXPORT FoodEstablishment : public LocalBusiness
{
    TAVIMO_SUBVALUE(FoodEstablishment, LocalBusiness)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::FoodEstablishment)
