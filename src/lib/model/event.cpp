/*
 * Keeps the data of an event in a QSharedData class and generates the public accessors from
 * macros. A property spans four places that must agree: its declaration in the header, the field,
 * the entry in comparisonOrder and the TAVIMO_MAKE_PROPERTY line.
 */
#include "model/event.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class EventPrivate : public QSharedData
{
public:
    QString name;
    QString description;
    QUrl image;
    QUrl url;
    QDateTime startDate;
    QDateTime endDate;
    QDateTime doorTime;
    // A QVariant, so the place is not tied to one value type at compile time.
    QVariant location;
    QVariantList potentialAction;

    // Names all nine fields, last declared first. A new field has to be added by hand, since
    // nothing here derives the tuple from the declarations.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &EventPrivate::potentialAction, &EventPrivate::location, &EventPrivate::doorTime,
            &EventPrivate::endDate, &EventPrivate::startDate, &EventPrivate::url, &EventPrivate::image,
            &EventPrivate::description, &EventPrivate::name };
    }
};

TAVIMO_MAKE_VALUE(Event)
TAVIMO_MAKE_PROPERTY(Event, QString, name, setName)
TAVIMO_MAKE_PROPERTY(Event, QString, description, setDescription)
TAVIMO_MAKE_PROPERTY(Event, QUrl, image, setImage)
TAVIMO_MAKE_PROPERTY(Event, QUrl, url, setUrl)
TAVIMO_MAKE_PROPERTY(Event, QDateTime, startDate, setStartDate)
TAVIMO_MAKE_PROPERTY(Event, QDateTime, endDate, setEndDate)
TAVIMO_MAKE_PROPERTY(Event, QDateTime, doorTime, setDoorTime)
TAVIMO_MAKE_PROPERTY(Event, QVariant, location, setLocation)
TAVIMO_MAKE_PROPERTY(Event, QVariantList, potentialAction, setPotentialAction)
} // namespace Tavimo
