/*
 * Declares Taxi as a value type with one string property.
 */
#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class TaxiPrivate;

/** A taxi. */
class TAVIMO_EXPORT Taxi
{
    TAVIMO_VALUE(Taxi)
    TAVIMO_PROPERTY(QString, name, setName)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Taxi)
