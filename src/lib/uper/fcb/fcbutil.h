#pragma once

#include "tavimo_export.h"
#include "uper/fcb/v13/fcbv13.h"
#include "uper/fcb/v2/fcbv2.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QDate>
#include <QDateTime>
#include <QString>

/** Dates, times, stations and classes of FCB ticket data. */
namespace Tavimo::Fcb {

/** "uic:" and the station number, else the 7-character code, else empty. */
TAVIMO_EXPORT QString uicStationIdentifier(int number, const QByteArray &code);
/** The number in decimal when @p hasNumber, else the text. */
TAVIMO_EXPORT QString numberOrText(bool hasNumber, qint64 number, const QByteArray &text);
/** "1", "2" or empty. */
TAVIMO_EXPORT QString classCodeToString(v3::TravelClassType classCode);
TAVIMO_EXPORT QString classCodeToString(v2::TravelClassType classCode);
TAVIMO_EXPORT QString classCodeToString(v13::TravelClassType classCode);

/** Day @p day of the year (1 is 1 January), or 1 January without a day. */
TAVIMO_EXPORT QDate dateFromYearAndDay(int year, int day, bool hasDay);
/** 1 January of the base's year plus @p years years and @p day days. */
TAVIMO_EXPORT QDate dateFromYearOffset(const QDate &base, int years, int day, bool hasDay);
/** The issuing time: minutes after midnight UTC of the day of the year. */
TAVIMO_EXPORT QDateTime issuingDateTime(int year, int day, int minutes, bool hasTime);
/** A day offset from @p base, minutes after local midnight, and the local offset in quarter hours
 *  (UTC = local time + 15 minutes × offset); invalid without a time. */
TAVIMO_EXPORT QDateTime departureDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset);
/** As departureDateTime, but a missing time gives the start of the day. */
TAVIMO_EXPORT QDateTime validFromDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset);
/** As departureDateTime, but a missing time gives the end of the day. */
TAVIMO_EXPORT QDateTime validUntilDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset);

} // namespace Tavimo::Fcb
