#pragma once

#include "tavimo_export.h"

#include <QFlags>
#include <QMetaType>

#include <cmath>

namespace Tavimo {
/** Compiled-in tables of airports, stations and countries. */
namespace KnowledgeDb {
Q_NAMESPACE_EXPORT(TAVIMO_EXPORT)

/** A position in degrees, longitude first as in every table; NaN when unknown. */
struct Coordinate
{
    constexpr Coordinate() = default;
    constexpr Coordinate(float lon, float lat)
        : longitude(lon)
        , latitude(lat)
    { }
    bool isValid() const { return !std::isnan(longitude) && !std::isnan(latitude); }

    float longitude = NAN;
    float latitude = NAN;
};

enum class DrivingSide : uint8_t
{
    Unknown = 0,
    Left = 1,
    Right = 2,
};
Q_ENUM_NS(DrivingSide)

/** Plug and socket types, one bit each. */
enum PowerPlugType : uint32_t
{
    Unknown = 0,
    TypeA = 1,
    TypeB = 2,
    TypeC = 4,
    TypeD = 8,
    TypeE = 16,
    TypeF = 32,
    TypeG = 64,
    TypeH = 128,
    TypeI = 256,
    TypeJ = 512,
    TypeK = 1024,
    TypeL = 2048,
    TypeM = 4096,
    TypeN = 8192,
};
Q_DECLARE_FLAGS(PowerPlugTypes, PowerPlugType)
Q_FLAG_NS(PowerPlugTypes)
} // namespace KnowledgeDb
} // namespace Tavimo

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavimo::KnowledgeDb::PowerPlugTypes)
