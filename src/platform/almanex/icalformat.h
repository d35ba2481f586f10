#pragma once

#include "platformexport.h"

#include "calendar.h"

#include <QByteArray>
#include <QString>

namespace Almanex {

/** Reads iCalendar text (RFC 5545) into calendars. */
class TAVIMO_PLATFORM_EXPORT ICalFormat
{
public:
    /** Adds the events of @p data to @p calendar; false when the text is no calendar. */
    bool fromRawString(const Calendar::Ptr &calendar, const QByteArray &data);
    /** The product id of the text last read. */
    QString loadedProductId() const { return m_loadedProductId; }

private:
    QString m_loadedProductId;
};
} // namespace Almanex
