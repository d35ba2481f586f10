#pragma once

#include "model/localbusiness.h"

namespace Tavimo {
class LodgingBusinessPrivate;

/** A hotel or other lodging. */
class TAVIMO_EXPORT LodgingBusiness : public LocalBusiness
{
    TAVIMO_SUBVALUE(LodgingBusiness, LocalBusiness)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::LodgingBusiness)
