/*
 * Limits a leg to its 37 characters, checks the positions that must hold letters or digits, and
 * completes its day of the year with a context date.
 */
#include "iatabcbprepeatedmandatorysection.h"

#include "tickets/iata/iatabcbpcharacters_p.h"

using namespace Tavimo;

IataBcbpRepeatedMandatorySection::IataBcbpRepeatedMandatorySection(const QString &text, qsizetype start)
    : IataBcbpSectionBase(text, start)
{
    truncate(37);
}

bool IataBcbpRepeatedMandatorySection::isValid() const
{
    // 24 characters reach to the end of the day field, the last position the loops index.
    if (length() < 24) {
        return false;
    }
    const auto v = view();
    for (qsizetype i = 7; i <= 12; ++i) {
        if (!IataBcbpCharacters::isUpperLetter(v[i])) {
            return false;
        }
    }
    for (qsizetype i = 21; i <= 23; ++i) {
        if (!IataBcbpCharacters::isDigitOrSpace(v[i])) {
            return false;
        }
    }
    // A blank day field reads as 0 and passes; dateOfFlight() then returns a null date.
    return dayOfFlight() <= 366;
}

QDate IataBcbpRepeatedMandatorySection::dateOfFlight(const QDateTime &contextDate) const
{
    const auto day = dayOfFlight();
    if (day < 1) {
        return {};
    }
    const auto context = contextDate.date();
    const auto date = QDate(context.year(), 1, 1).addDays(day - 1);
    // With a context of 30 December 2023, day 2 first gives 2 January 2023, which has passed, so
    // the result is 2 January 2024.
    if (date < context) {
        return QDate(date.year() + 1, 1, 1).addDays(day - 1);
    }
    return date;
}

QDate IataBcbpRepeatedMandatorySection::dateOfFlight() const
{
    return dateOfFlight(QDateTime::currentDateTime());
}
