#include "uper/fcb/fcbutil.h"

#include "engine/logging.h"

#include <QTimeZone>

using namespace Tavimo;

QString Fcb::uicStationIdentifier(int number, const QByteArray &code)
{
    if (number >= 1000000 && number <= 9999999) {
        return QLatin1String("uic:") + QString::number(number);
    }
    if (code.size() == 7) {
        return QLatin1String("uic:") + QString::fromLatin1(code);
    }
    return {};
}

QString Fcb::numberOrText(bool hasNumber, qint64 number, const QByteArray &text)
{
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
    qCWarning(logCategory) << "Unhandled FCB class code" << classCode;
    return {};
}

QDate Fcb::dateFromYearAndDay(int year, int day, bool hasDay)
{
    QDate date(year, 1, 1);
    return hasDay ? date.addDays(day - 1) : date;
}

QDate Fcb::dateFromYearOffset(const QDate &base, int years, int day, bool hasDay)
{
    if (!base.isValid()) {
        return {};
    }
    const auto date = QDate(base.year(), 1, 1).addYears(years);
    return hasDay ? date.addDays(day) : date;
}

QDateTime Fcb::issuingDateTime(int year, int day, int minutes, bool hasTime)
{
    const auto date = dateFromYearAndDay(year, day, true);
    if (!hasTime) {
        return QDateTime(date, QTime());
    }
    return QDateTime(date, QTime(0, 0).addSecs(minutes * 60), QTimeZone::utc());
}

static QDateTime combine(const QDate &date, const QTime &time, int utcOffset, bool hasUtcOffset)
{
    if (hasUtcOffset) {
        // quarter hours, with the sign inverted: -4 is one hour ahead of UTC
        return QDateTime(date, time, QTimeZone(-900 * utcOffset));
    }
    return QDateTime(date, time);
}

QDateTime Fcb::departureDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset)
{
    if (!hasTime) {
        return {};
    }
    return combine(base.date().addDays(dayOffset), QTime(0, 0).addSecs(minutes * 60), utcOffset, hasUtcOffset);
}

QDateTime Fcb::validFromDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset)
{
    const auto time = hasTime ? QTime(0, 0).addSecs(minutes * 60) : QTime();
    return combine(base.date().addDays(dayOffset), time, utcOffset, hasUtcOffset);
}

QDateTime Fcb::validUntilDateTime(
    const QDateTime &base, int dayOffset, int minutes, bool hasTime, int utcOffset, bool hasUtcOffset)
{
    const auto time = hasTime ? QTime(0, 0).addSecs(minutes * 60) : QTime(23, 59, 59);
    return combine(base.date().addDays(dayOffset), time, utcOffset, hasUtcOffset);
}
