#pragma once

#include "platformexport.h"

#include <QMetaType>
#include <QString>

#include <cmath>

namespace Walmora {

/** A place where a pass is relevant. */
class TAVIMO_PLATFORM_EXPORT Location
{
    Q_GADGET
    Q_PROPERTY(double latitude READ latitude CONSTANT)
    Q_PROPERTY(double longitude READ longitude CONSTANT)
    Q_PROPERTY(double altitude READ altitude CONSTANT)
    Q_PROPERTY(QString relevantText READ relevantText CONSTANT)
public:
    Location() = default;
    Location(double latitude, double longitude, double altitude, const QString &relevantText);

    /** Degrees; NaN when not given. */
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    /** Metres; NaN when not given. */
    double altitude() const { return m_altitude; }
    QString relevantText() const { return m_relevantText; }

private:
    double m_latitude = NAN;
    double m_longitude = NAN;
    double m_altitude = NAN;
    QString m_relevantText;
};
} // namespace Walmora

Q_DECLARE_METATYPE(Walmora::Location)
