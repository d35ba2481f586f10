#pragma once

#include "model/place.h"

namespace Tavimo {
class TouristAttractionPrivate;

/** A place worth visiting. */
class TAVIMO_EXPORT TouristAttraction : public Place
{
    TAVIMO_SUBVALUE(TouristAttraction, Place)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::TouristAttraction)
