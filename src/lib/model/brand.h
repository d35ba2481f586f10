#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class BrandPrivate;

/** The brand of a rental car. */
class TAVIMO_EXPORT Brand
{
    TAVIMO_VALUE(Brand)
    TAVIMO_PROPERTY(QString, name, setName)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Brand)
