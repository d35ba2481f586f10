#pragma once

#include "knowledgedb/alphaid.h"
#include "knowledgedb/knowledgedb.h"
#include "tavimo_export.h"

#include <QStringView>
#include <QTimeZone>

#include <vector>

namespace Tavimo {
namespace KnowledgeDb {

/** A row of the airport table. */
struct AirportRecord
{
    IataCode iataCode;
    CountryId country;
    Coordinate coordinate;
};

/** NaN coordinates for an unknown code. */
TAVIMO_EXPORT Coordinate coordinateForAirport(IataCode iataCode);
/** 0 for an unknown code. */
TAVIMO_EXPORT CountryId countryForAirport(IataCode iataCode);
/** An invalid time zone for an unknown code. */
TAVIMO_EXPORT QTimeZone timezoneForAirport(IataCode iataCode);

/** Candidate airports for a free-text name, ascending and unique; empty when nothing matches. */
TAVIMO_EXPORT std::vector<IataCode> iataCodesFromName(QStringView name);

namespace Internal {
/** Case-folded, diacritics removed, "intl" spelled out: the form the name index stores. */
TAVIMO_TEST_EXPORT QString normalizeNameWord(QStringView word);
/** The airport whose name alone contains @p word, or 0. */
TAVIMO_TEST_EXPORT IataCode iataCodeForUniqueName(QStringView word);
/** One pass of the name search over normalised words; @p codes receives the result. */
TAVIMO_TEST_EXPORT void iataCodesFromWords(const QStringList &words, std::vector<IataCode> &codes);
} // namespace Internal
} // namespace KnowledgeDb
} // namespace Tavimo
