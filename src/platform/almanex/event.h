#pragma once

#include "platformexport.h"

#include "incidence.h"

#include <QDateTime>
#include <QMetaType>
#include <QSharedPointer>

namespace Almanex {

/** One calendar event. Times carry the zone they were given in; all-day
 *  events have dates only, their end being the last day they cover. */
class TAVIMO_PLATFORM_EXPORT Event : public Incidence
{
    Q_GADGET
    Q_PROPERTY(QDateTime dtEnd READ dtEnd)
    Q_PROPERTY(Transparency transparency READ transparency)
public:
    using Ptr = QSharedPointer<Event>;

    /** Whether the event blocks the time it covers, as the iCalendar TRANSP property. */
    enum Transparency
    {
        Opaque = 0,
        Transparent = 1,
    };
    Q_ENUM(Transparency)

    Event() = default;
    Event(const Event &) = default;
    Event &operator=(const Event &) = default;
    ~Event() override;

    QDateTime dtEnd() const { return m_dtEnd; }
    void setDtEnd(const QDateTime &dt) { m_dtEnd = dt; }

    Transparency transparency() const { return m_transparency; }
    void setTransparency(Transparency transparency) { m_transparency = transparency; }

private:
    QDateTime m_dtEnd;
    Transparency m_transparency = Opaque;
};
} // namespace Almanex

Q_DECLARE_METATYPE(Almanex::Event::Ptr)
