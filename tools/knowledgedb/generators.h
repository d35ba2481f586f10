#pragma once

#include <QString>

using namespace Qt::Literals::StringLiterals;

struct TzData;

/** Where the raw data is and where the sources go. */
struct GeneratorPaths
{
    QString data; // the public data folder (see its SOURCES.md)
    QString tzLookup; // tz.js of @photostructure/tz-lookup
    QString isoCodes; // iso-codes JSON folder
    QString locale; // translations of iso-codes
    QString zoneInfo; // tzdata folder with zone.tab and zone1970.tab
    QString output; // the project's src folder

    QString airportsCsv() const { return data + "/ourairports/airports_iata.csv"_L1; }
};

void generateAirports(const GeneratorPaths &paths);
void generateCountries(const GeneratorPaths &paths);
void generateStations(const GeneratorPaths &paths);
void generateLocale(const GeneratorPaths &paths, const TzData &tz);
void generateAddressFormats(const GeneratorPaths &paths);

#include <knowledgedb/alphaid.h>

/** The country of a UIC railway country code, 0 when unknown. */
Tavimo::KnowledgeDb::CountryId countryForUicCode(uint16_t code);
