#pragma once

#include "tavimo_export.h"

#include <QStringView>
#include <QTime>
#include <QVariant>

#include <vector>

namespace Tavimo {
namespace Internal {
class RegexSubject;
}

/** Finds clock times, dates and date-times in free text. */
class TAVIMO_EXPORT TimeScanner
{
public:
    /** One time, date or date-time found in a text. */
    struct Match
    {
        int start = -1;
        int end = -1; ///< exclusive
        QVariant value; ///< a QTime, QDate or QDateTime
    };

    /** Replaces results() with what @p text holds. Dates are only looked for in a text that holds a time. */
    void scan(QStringView text);
    /** The matches of the last scan(), ordered by position. */
    const std::vector<Match> &results() const;

    /** The time in @p text, or an invalid QTime unless the text holds exactly one lone time. */
    QTime scanSingleTime(QStringView text);

private:
    void scanTimes(const Internal::RegexSubject &subject);
    void scanDates(const Internal::RegexSubject &subject);
    void joinDateAndTime();

    std::vector<Match> m_results;
};

} // namespace Tavimo
