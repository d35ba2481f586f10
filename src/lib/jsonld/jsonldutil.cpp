/*
 * Small stateless helpers that strip the vocabulary prefix from names, rename JSON members and
 * decide whether a value counts as absent. The string form of the prefix stripping builds on the
 * view form, and the type name lookup builds on the string form.
 */
#include "jsonld/jsonldutil.h"

#include <QDate>
#include <QDateTime>
#include <QUrl>

#include <cmath>

using namespace Tavimo;

QStringView JsonLd::stripSchemaOrgPrefix(QStringView name)
{
    if (name.startsWith(schemaOrgPrefix)) {
        return name.mid(schemaOrgPrefix.size());
    }
    if (name.startsWith(schemaOrgSecurePrefix)) {
        return name.mid(schemaOrgSecurePrefix.size());
    }
    return name;
}

QString JsonLd::stripSchemaOrgPrefix(const QString &name)
{
    const auto stripped = stripSchemaOrgPrefix(QStringView(name));
    // Stripping only shortens, so equal length means nothing was removed and the original string
    // can be shared.
    return stripped.size() == name.size() ? name : stripped.toString();
}

QString JsonLd::typeName(const QJsonObject &obj)
{
    return stripSchemaOrgPrefix(obj.value(QLatin1String("@type")).toString());
}

bool JsonLd::isSchemaOrgNamespace(QStringView uri)
{
    // Without its final slash, the https prefix also matches the bare vocabulary IRI.
    return uri.startsWith(schemaOrgIri) || uri.startsWith(schemaOrgSecurePrefix.chopped(1));
}

void JsonLd::renameProperty(QJsonObject &obj, QLatin1String from, QLatin1String to)
{
    const auto it = obj.constFind(from);
    if (it == obj.constEnd() || obj.contains(to)) {
        return;
    }
    const QJsonValue value = it.value(); // a copy: the iterator's reference moves on remove
    obj.remove(from);
    obj.insert(to, value);
}

// QVariant::isNull() alone would report NaN and empty lists as present. An empty but non-null text
// counts as a value.
bool JsonLd::valueIsNull(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
        return std::isnan(value.toDouble());
    case QMetaType::Float:
        return std::isnan(value.toFloat());
    case QMetaType::QVariantList:
        return value.toList().isEmpty();
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    case QMetaType::QUrl:
        return !value.toUrl().isValid();
    default:
        return value.isNull();
    }
}
