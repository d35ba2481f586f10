/*
 * Stateless conversions from raw FCB field values to Qt strings, dates and times. The three
 * functions that take a day offset share one path: they shift the base's date, let timeOfDay carry
 * surplus minutes into that date, and have combine attach the UTC offset. They differ only in what
 * a missing time means.
 */
#include "uper/fcb/fcbutil.h"

#include "engine/logging.h"

#include <QTimeZone>

using namespace Tavimo;

QString Fcb::uicStationIdentifier(int number, const QByteArray &code)
{
    // Only seven-digit numbers count, so 0 or a shorter number falls through to the code.
    if (number >= 1000000 && number <= 9999999) {
        return QLatin1String("uic:") + QString::number(number);
    }
    // The code is kept as text, so leading zeros survive.
    if (code.size() == 7) {
        return QLatin1String("uic:") + QString::fromLatin1(code);
    }
    return {};
}

QString Fcb::numberOrText(bool hasNumber, qint64 number, const QByteArray &text)
{
    // The flag decides, not the value: a present 0 gives "0".
    return hasNumber ? QString::number(number) : QString::fromLatin1(text);
}

QString Fcb::classCodeToString(v3::TravelClassType classCode)
{
    switch (classCode) {
    case v3::TravelClassType::first:
    case v3::TravelClassType::standardFirst:
        return QStringLiteral("1");
    case v3::TravelClassType::second:
    case v3::TravelClassType::standardSecond:
        return QStringLiteral("2");
    case v3::TravelClassType::notApplicable:
        return {};
    default:
        break;
    }
    // Unlike notApplicable, an unlisted value leaves a trace in the log before giving the same
    // empty result.
    qCWarning(logCategory) << "Unhandled FCB class code" << classCode;
    return {};
}

QString Fcb::classCodeToString(v2::TravelClassType classCode)
{
    switch (classCode) {
    case v2::TravelClassType::first:
    case v2::TravelClassType::standardFirst:
        return QStringLiteral("1");
    case v2::TravelClassType::second:
    case v2::TravelClassType::standardSecond:
        return QStringLiteral("2");
    case v2::TravelClassType::notApplicable:
        return {};
    default:
        break;
    }
    qCWarning(logCategory) << "Unhandled FCB class code" << classCode;
    return {};
}

QString Fcb::classCodeToString(v13::TravelClassType classCode)
{
    switch (classCode) {
    case v13::TravelClassType::first:
        return QStringLiteral("1");
    case v13::TravelClassType::second:
        return QStringLiteral("2");
    case v13::TravelClassType::notApplicable:
        return {};
    default:
        break;
    }
    qCWarning(logCategory) << "Unhandled FCB class code" << classCode;
    return {};
}

QDate Fcb::dateFromYearAndDay(int year, int day, bool hasDay)
{
    QDate date(year, 1, 1);
    // Day 1 adds nothing. Day 60 is 29 February in 2024 but 1 March in 2023.
    return hasDay ? date.addDays(day - 1) : date;
}

QDate Fcb::dateFromYearOffset(const QDate &base, int years, int day, bool hasDay)
{
    if (!base.isValid()) {
        return {};
    }
    const auto date = QDate(base.year(), 1, 1).addYears(years);
    // Here the day is an offset from 0, not a day number: a base in 2024 with one year and 31 days
    // gives 1 February 2025.
    return hasDay ? date.addDays(day) : date;
}

// Minute 1440 (allowed by the oldest schema) and the values above a field's maximum are on the
// following days; a time of day alone would wrap them round to the same day.
static QTime timeOfDay(QDate &date, int minutes)
{
    constexpr qint64 minutesPerDay = 24 * 60;
    // Division truncates towards zero, so negative minutes are first lowered to round down: -1
    // gives day -1 and 23:59, and 1440 gives day 1 and 00:00.
    const auto days = (qint64(minutes) - (minutes < 0 ? minutesPerDay - 1 : 0)) / minutesPerDay;
    date = date.addDays(days);
    return QTime(0, 0).addSecs((qint64(minutes) - days * minutesPerDay) * 60);
}

QDateTime Fcb::issuingDateTime(int year, int day, int minutes, bool hasTime)
{
    auto date = dateFromYearAndDay(year, day, true);
    if (!hasTime) {
        // Without a time the result is the start of the day in local time, not UTC.
        return QDateTime(date, QTime());
    }
    const auto time = timeOfDay(date, minutes);
    return QDateTime(date, time, QTimeZone::utc());
}

static QDateTime combine(const QDate &date, const QTime &time, int utcOffset, bool hasUtcOffset)
{
    if (hasUtcOffset) {
        // quarter hours, with the sign inverted: -4 is one hour ahead of UTC; the data
        // names no zone, so this is a plain offset
        return QDateTime(date, time, Qt::OffsetFromUTC, -900 * utcOffset);
    }
    // Without an offset the time is taken in the system's local time zone.
    return QDateTime(date, time);
}

QDateTime Fcb::departureDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset)
{
    if (!hasTime) {
        return {};
    }
    // Days count from the base's date in its own time zone; its time of day is ignored. With a
    // base on 1 June, offset 1 and 1500 minutes give 3 June, 01:00.
    auto date = base.date().addDays(dayOffset);
    const auto time = timeOfDay(date, minutes);
    return combine(date, time, utcOffset, hasUtcOffset);
}

QDateTime Fcb::validFromDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset)
{
    auto date = base.date().addDays(dayOffset);
    // QDateTime turns the invalid QTime into the start of the day.
    const auto time = hasTime ? timeOfDay(date, minutes) : QTime();
    return combine(date, time, utcOffset, hasUtcOffset);
}

QDateTime Fcb::validUntilDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset)
{
    auto date = base.date().addDays(dayOffset);
    // The last whole second keeps the final day included.
    const auto time = hasTime ? timeOfDay(date, minutes) : QTime(23, 59, 59);
    return combine(date, time, utcOffset, hasUtcOffset);
}
