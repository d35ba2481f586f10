#pragma once

#include "knowledgedb/unalignednumber.h"
#include "tavimo_export.h"

#include <QString>

namespace Tavimo {
namespace KnowledgeDb {

/** A seven-digit station number in three bytes; 0 means none. */
class TAVIMO_EXPORT UICIdentiferBase : public UnalignedNumber<3>
{
public:
    constexpr UICIdentiferBase() = default;
    constexpr explicit UICIdentiferBase(uint32_t value)
        : UnalignedNumber<3>(value)
    { }
    /** Decimal text; an eighth digit is a check digit and is dropped. */
    explicit UICIdentiferBase(const QString &id);

    constexpr bool isValid() const { return value() != 0; }
};

/** IBNR (EVA) number of a station. */
class TAVIMO_EXPORT IBNR : public UICIdentiferBase
{
public:
    using UICIdentiferBase::UICIdentiferBase;
};

/** UIC station number (country code and five digits). */
class TAVIMO_EXPORT UICStation : public UICIdentiferBase
{
public:
    using UICIdentiferBase::UICIdentiferBase;
};

/** Five letters A-Z as a base-27 number in three bytes; 0 means none. */
class TAVIMO_EXPORT FiveAlphaId : public UnalignedNumber<3>
{
public:
    constexpr FiveAlphaId() = default;
    constexpr explicit FiveAlphaId(uint32_t value)
        : UnalignedNumber<3>(value)
    { }
    explicit FiveAlphaId(const QString &id);

    constexpr bool isValid() const { return value() != 0; }
    QString toString() const;
};

/** SNCF station code, e.g. FRPNO. */
class TAVIMO_EXPORT SncfStationId : public FiveAlphaId
{
public:
    using FiveAlphaId::FiveAlphaId;
};

/** Benerail station code, e.g. BEBMI. */
class TAVIMO_EXPORT BenerailStationId : public FiveAlphaId
{
public:
    using FiveAlphaId::FiveAlphaId;
};

/** Finnish station code: 2-4 of A-Z, Ä, Ö in 6-bit groups, first highest. */
class TAVIMO_EXPORT VRStationCode : public UnalignedNumber<3>
{
public:
    constexpr VRStationCode() = default;
    constexpr explicit VRStationCode(uint32_t value)
        : UnalignedNumber<3>(value)
    { }
    explicit VRStationCode(const QString &id);

    constexpr bool isValid() const { return value() != 0; }
    QString toString() const;
};
} // namespace KnowledgeDb
} // namespace Tavimo
