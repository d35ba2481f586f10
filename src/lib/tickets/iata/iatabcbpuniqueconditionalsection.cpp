/*
 * Bounds the section to its four-character header plus the announced size, checks the day of
 * issue, and rebuilds the issue date from a single year digit and a context date.
 */
#include "iatabcbpuniqueconditionalsection.h"

#include "tickets/iata/iatabcbpcharacters_p.h"

using namespace Tavimo;

IataBcbpUniqueConditionalSection::IataBcbpUniqueConditionalSection(const QString &text, qsizetype start)
    : IataBcbpSectionBase(text, start)
{
    truncate(length() < 4 ? 0 : qsizetype(fieldSize()) + 4);
}

bool IataBcbpUniqueConditionalSection::isValid() const
{
    // Without position 10 the day field is incomplete; such a short section counts as valid, and
    // dateOfIssue() returns a null date for it.
    if (length() <= 10) {
        return true;
    }
    const auto v = view();
    for (qsizetype i = 8; i <= 10; ++i) {
        if (!IataBcbpCharacters::isDigitOrSpace(v[i])) {
            return false;
        }
    }
    return dayOfIssue() <= 366;
}

QDate IataBcbpUniqueConditionalSection::dateOfIssue(const QDateTime &contextDate) const
{
    const auto day = dayOfIssue();
    if (day < 1 || length() <= 10) {
        return {};
    }
    const auto contextYear = contextDate.date().year();
    // In a 2024 context, digit 3 gives 2023, while digit 9 gives 2029 and is moved back to 2019
    // below.
    const auto year = contextYear - (contextYear % 10) + yearOfIssue();
    // Boarding passes are read after they were issued: a year later than the context's lies in the previous decade.
    if (year > contextYear) {
        return QDate(year - 10, 1, 1).addDays(day - 1);
    }
    return QDate(year, 1, 1).addDays(day - 1);
}

QDate IataBcbpUniqueConditionalSection::dateOfIssue() const
{
    return dateOfIssue(QDateTime::currentDateTime());
}
