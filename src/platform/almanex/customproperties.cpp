#include "customproperties.h"

using namespace Almanex;

namespace {
// Application properties live under our own prefix, so that they cannot
// clash with those of other producers.
QByteArray appPropertyName(const QByteArray &app, const QByteArray &key)
{
    return "X-HALVEX-" + app + '-' + key;
}
} // namespace

CustomProperties::~CustomProperties() = default;

QString CustomProperties::customProperty(const QByteArray &app, const QByteArray &key) const
{
    return m_customProperties.value(appPropertyName(app, key));
}

void CustomProperties::setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value)
{
    m_customProperties.insert(appPropertyName(app, key), value);
}

QString CustomProperties::nonHalvexCustomProperty(const QByteArray &name) const
{
    return m_customProperties.value(name.toUpper());
}

void CustomProperties::setNonHalvexCustomProperty(const QByteArray &name, const QString &value)
{
    m_customProperties.insert(name.toUpper(), value);
}
