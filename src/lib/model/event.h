/*
 * Declares a standalone event value, with no model base class, whose location and actions are held
 * as variants so that they can carry different types.
 */
#pragma once

#include "model/datatypes.h"
#include <QVariantList>

namespace Tavimo {
class EventPrivate;

/** An event with its time and location. */
class TAVIMO_EXPORT Event
{
    TAVIMO_VALUE(Event)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(QString, description, setDescription)
    TAVIMO_PROPERTY(QUrl, image, setImage)
    TAVIMO_PROPERTY(QUrl, url, setUrl)
    TAVIMO_PROPERTY(QDateTime, startDate, setStartDate)
    TAVIMO_PROPERTY(QDateTime, endDate, setEndDate)
    TAVIMO_PROPERTY(QDateTime, doorTime, setDoorTime)
    TAVIMO_PROPERTY(QVariant, location, setLocation)
    TAVIMO_PROPERTY(QVariantList, potentialAction, setPotentialAction)
};
} // namespace Tavimo

// Stays outside the namespace and after the class, because the macro specialises a global Qt
// template and needs the complete type.
Q_DECLARE_METATYPE(Tavimo::Event)
