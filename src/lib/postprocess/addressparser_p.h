#pragma once

#include "tavimo_export.h"

#include <addrela/addressformat.h>

#include <QString>

namespace Tavimo::Internal {
/** The pattern that reads postal code and locality off a locality text laid out
 *  as @p format; empty when the format has no line with just those two fields. */
TAVIMO_TEST_EXPORT QString postalCodeLocalityPattern(const Addrela::AddressFormat &format);
} // namespace Tavimo::Internal
