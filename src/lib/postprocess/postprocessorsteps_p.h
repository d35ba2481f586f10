#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QVariant>

namespace Tavimo::PostprocessorSteps {
/** @p element normalised by the step of its exact type; elements of other types unchanged. */
TAVIMO_TEST_EXPORT QVariant normalize(const QVariant &element, const QDateTime &contextDate);

/** merge() of two elements found to be the same, where a cancellation survives an older confirmation. */
TAVIMO_TEST_EXPORT QVariant mergeKeepingCancellation(const QVariant &lhs, const QVariant &rhs);

/** The reservation details of the journey @p journey copied onto one of its legs. */
TAVIMO_TEST_EXPORT void copyReservationProperties(const QVariant &journey, QVariant &leg);
} // namespace Tavimo::PostprocessorSteps
