#include "event.h"

using namespace Almanex;

namespace {
// Application properties live under our own prefix, so that they cannot
// clash with those of other producers.
QByteArray appPropertyName(const QByteArray &app, const QByteArray &key)
{
    return "X-HALVEX-" + app + '-' + key;
}
} // namespace

void Event::setGeo(float latitude, float longitude)
{
    m_latitude = latitude;
    m_longitude = longitude;
    m_hasGeo = true;
}

QString Event::customProperty(const QByteArray &app, const QByteArray &key) const
{
    return m_customProperties.value(appPropertyName(app, key));
}

void Event::setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value)
{
    m_customProperties.insert(appPropertyName(app, key), value);
}

QString Event::nonHalvexCustomProperty(const QByteArray &name) const
{
    return m_customProperties.value(name.toUpper());
}

void Event::setNonHalvexCustomProperty(const QByteArray &name, const QString &value)
{
    m_customProperties.insert(name.toUpper(), value);
}
