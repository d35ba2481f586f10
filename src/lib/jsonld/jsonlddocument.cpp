/*
 * Converts between JSON-LD objects and gadget values held in variants, with the meta objects
 * deciding which member goes to which property. Reading sends an object through the import filter,
 * looks up its type name in the registry, default-constructs that gadget and fills its properties,
 * recursing for nested objects and lists. Writing needs no registry: it walks the stored
 * properties and recurses through toJsonValue. A type has to be registered before objects naming
 * it can be read. An unknown member is skipped, so it does not cost the rest of the object.
 */
#include "jsonld/jsonlddocument.h"
#include "jsonld/gadgetproperty_p.h"
#include "jsonld/jsonldimportfilter.h"
#include "jsonld/jsonldtyperegistry_p.h"
#include "jsonld/jsonldutil.h"

#include "engine/logging.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QTimeZone>
#include <QUrl>

#include <cmath>
#include <limits>
#include <optional>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
QVariant createInstance(const QJsonObject &obj);
void setPropertiesFromJson(const QMetaObject *mo, void *gadget, const QJsonObject &obj);

// Qt names a zone made from a bare offset "UTC", "UTC+01" or "UTC-05:30"; no
// IANA name has that form, and no other program reads it as a zone.
bool isOffsetZone(const QTimeZone &zone)
{
    const auto id = zone.id();
    return id == "UTC" || id.startsWith("UTC+") || id.startsWith("UTC-");
}

// "@value" in ISO 8601 with the clock time kept and the zone of "timezone"
// put in place of the parsed offset. An unknown zone keeps the time as parsed.
QDateTime zonedDateTime(const QJsonObject &obj)
{
    // The offset in the text counts only when the zone is unknown. "2024-07-01T10:00:00+02:00"
    // with "America/New_York" becomes 10:00 in New York, a different instant from the one the text
    // alone would give.
    auto dt = QDateTime::fromString(obj.value("@value"_L1).toString(), Qt::ISODate);
    const auto zone = Internal::JsonLdTypeRegistry::timeZoneForId(obj.value("timezone"_L1).toString().toUtf8());
    if (!zone.isValid()) {
        return dt;
    }
    // Earlier output wrote fixed offsets in this form; they read back as the
    // plain offsets they were.
    if (isOffsetZone(zone)) {
        // Setting an offset keeps the clock time, and the result no longer has the time spec
        // Qt::TimeZone, so dateTimeToJson writes it back as plain text without "timezone".
        dt.setOffsetFromUtc(zone.offsetFromUtc(dt));
    } else {
        dt.setTimeZone(zone);
    }
    return dt;
}

// Tries the ISO parser, then the ISO parser on the text without white space, then the fixed
// formats in turn; the first result that is not null wins. Text that none of them takes gives a
// null date-time.
QDateTime dateTimeFromText(const QString &text)
{
    auto dt = QDateTime::fromString(text, Qt::ISODate);
    if (dt.isNull()) {
        dt = QDateTime::fromString(text.simplified().remove(u' '), Qt::ISODate);
    }
    // For a format without a date Qt fills in 1 January 1900, so "10:15" gives 1900-01-01 10:15.
    static constexpr const char *formats[]
        = { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "MM-dd-yyyy HH:mm", "yyyyMMddTHHmmsst", "HH:mm" };
    for (const auto format : formats) {
        if (!dt.isNull()) {
            break;
        }
        dt = QDateTime::fromString(text, QLatin1String(format));
    }
    if (dt.isValid() && dt.timeSpec() == Qt::LocalTime && text.endsWith(u'Z')) {
        dt = dt.toUTC();
    }
    if (dt.isNull()) {
        qCDebug(Tavimo::logCategory) << "Datetime parsing failed for" << text;
    }
    return dt;
}

QDateTime dateTimeFromJson(const QJsonValue &value)
{
    if (value.isObject()) {
        const auto obj = value.toObject();
        if (obj.value("@type"_L1).toString() == "QDateTime"_L1) {
            return zonedDateTime(obj);
        }
        return {};
    }
    if (value.isString()) {
        return dateTimeFromText(value.toString());
    }
    return {};
}

// Placeholders nest a few levels at most. A deeper tree counts as content: each
// level of the reader asks again, so walking all of it would make hostile
// nesting cost the square of its depth.
constexpr int MaxTypeOnlyDepth = 8;

// True when nothing but types is found, as in
// {"@type":"Place","address":{"@type":"PostalAddress"}}. A string, number, null or array counts as
// content, even an empty one; an object without members does not.
bool isTypeOnlyObject(const QJsonObject &obj, int depth = 0)
{
    if (depth >= MaxTypeOnlyDepth) {
        return false;
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key() == "@type"_L1) {
            continue;
        }
        if (!it.value().isObject() || !isTypeOnlyObject(it.value().toObject(), depth + 1)) {
            return false;
        }
    }
    return true;
}

int intFromJson(const QJsonValue &value)
{
    if (value.isDouble()) {
        const auto d = value.toDouble();
        // The range is checked before the conversion, as casting a double outside the int range is
        // undefined. 7.6 gives 8; 3000000000 gives 0.
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            return static_cast<int>(qRound64(d)); // rounded, as the variant conversion does
        }
        return 0;
    }
    if (value.isString()) {
        return value.toString().toInt(); // 0 when not a number or out of range
    }
    return 0;
}

QString stringFromJson(const QJsonValue &value)
{
    if (value.isString()) {
        return value.toString();
    }
    if (!value.isDouble()) {
        return {};
    }
    // Whole numbers keep every digit: a flight or ticket number may be given
    // as a JSON number, and neither its sign nor its digits beyond 2^53 may go.
    const auto v = value.toVariant();
    // Qt keeps whole JSON numbers that fit 64 bits as integers, so 9007199254740993 comes out
    // digit for digit here, where a double would have ended in 992.
    if (v.metaType().id() == QMetaType::LongLong) {
        return QString::number(v.toLongLong());
    }
    const auto d = value.toDouble();
    // Whole numbers too large for 64 bits: 1e20 gives "100000000000000000000" instead of "1e+20".
    // Fractions keep six significant digits below, so 1234.5678 gives "1234.57".
    if (std::isfinite(d) && d == std::trunc(d)) {
        return QString::number(d, 'f', 0);
    }
    return QString::number(d, 'g', 6);
}

QVariantList listFromJson(const QJsonValue &value)
{
    QVariantList list;
    // A value that is no array gives an empty list. Numbers, booleans, nulls and nested arrays
    // among the elements are dropped, as are objects of unknown type, so positions can shift
    // against the JSON.
    const auto array = value.toArray();
    list.reserve(array.size());
    for (const auto &element : array) {
        if (element.isString()) {
            list.push_back(element.toString());
        } else if (element.isObject()) {
            auto v = createInstance(element.toObject());
            if (!v.isNull()) {
                list.push_back(std::move(v));
            }
        }
    }
    return list;
}

std::optional<QVariant> gadgetFromJson(QMetaType type, const QJsonValue &value)
{
    const auto obj = value.toObject();
    // A type named in the data wins over the declared one, which lets a property receive a
    // subclass; writeGadgetProperty later refuses a gadget that does not fit. An unknown type name
    // gives nothing and does not fall back to the declared type.
    if (!JsonLd::typeName(obj).isEmpty()) {
        auto v = createInstance(obj);
        return v.isNull() ? std::nullopt : std::optional<QVariant>(std::move(v));
    }
    // Without a type the declared type of the property is meant.
    if (const auto mo = Internal::gadgetMetaObject(type)) {
        QVariant v(type);
        setPropertiesFromJson(mo, v.data(), obj);
        return v;
    }
    return std::nullopt;
}

// The value for @p prop from @p value; nothing when the member is skipped.
std::optional<QVariant> propertyValueFromJson(const QMetaProperty &prop, const QJsonValue &value)
{
    // Enumerators are matched by key after the schema.org prefix is cut off, and the plain number
    // is returned, which the property converts on writing. An unknown key leaves the property at
    // its default.
    if (prop.isEnumType() && value.isString()) {
        const auto key = JsonLd::stripSchemaOrgPrefix(value.toString());
        bool ok = false;
        const auto num = prop.enumerator().keyToValue(key.toUtf8().constData(), &ok);
        if (!ok) {
            qCWarning(Tavimo::logCategory) << "Unknown enum value" << key << "for" << prop.typeName();
            return std::nullopt;
        }
        return QVariant(num);
    }

    switch (prop.metaType().id()) {
    case QMetaType::Int:
        return QVariant(intFromJson(value));
    case QMetaType::Double:
    case QMetaType::Float:
        // Text such as "4.5" is accepted. Unreadable input leaves the property alone, unlike the
        // int case above, which stores 0.
        if (value.isDouble()) {
            return QVariant(value.toDouble());
        }
        if (value.isString()) {
            bool ok = false;
            const auto d = value.toString().toDouble(&ok);
            return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
        }
        return std::nullopt;
    case QMetaType::QVariantList:
        return QVariant(listFromJson(value));
    case QMetaType::QString:
        return QVariant(stringFromJson(value));
    // Text that does not parse as a date, and likewise as a time or date-time, gives an invalid
    // value that is still stored instead of being skipped.
    case QMetaType::QDate:
        return QVariant(QDate::fromString(value.toString(), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(value.toString(), Qt::ISODate));
    case QMetaType::QDateTime:
        return QVariant(dateTimeFromJson(value));
    case QMetaType::QUrl:
        return QVariant(QUrl(value.toString(), QUrl::TolerantMode));
    case QMetaType::QVariant:
        // toObject gives an empty object for strings, numbers and arrays, and that counts as
        // type-only, so a property declared as QVariant takes objects alone. With no declared
        // gadget type to fall back on, such an object must name its type.
        if (isTypeOnlyObject(value.toObject())) {
            return std::nullopt;
        }
        break;
    default:
        break;
    }
    return gadgetFromJson(prop.metaType(), value);
}

void setPropertiesFromJson(const QMetaObject *mo, void *gadget, const QJsonObject &obj)
{
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const auto key = it.key();
        if (key.startsWith(u'@')) {
            continue;
        }
        const auto idx = mo->indexOfProperty(key.toLatin1().constData());
        if (idx < 0) {
            qCDebug(Tavimo::logCategory) << "property" << key << "could not be set on object of type"
                                         << mo->className();
            continue;
        }
        const auto prop = mo->property(idx);
        if (!prop.isStored()) {
            continue; // computed from the stored fields
        }
        // No value means that the property keeps its default, while an empty value, such as a null
        // string, is written.
        if (const auto value = propertyValueFromJson(prop, it.value())) {
            Internal::writeGadgetProperty(prop, gadget, *value);
        }
    }
}

QVariant createInstance(const QJsonObject &obj, const QString &type)
{
    if (const auto info = Internal::JsonLdTypeRegistry::find(type)) {
        QVariant value { QMetaType(info->metaTypeId) };
        setPropertiesFromJson(info->metaObject, value.data(), obj);
        return value;
    }
    // Date-times with a zone are written as objects, so they can turn up as list elements or
    // variant properties, where only "@type" tells what they are. Any other unknown type gives a
    // null variant, which the callers drop.
    if (type == "QDateTime"_L1) {
        return zonedDateTime(obj);
    }
    return {};
}

QVariant createInstance(const QJsonObject &obj)
{
    return createInstance(obj, JsonLd::typeName(obj));
}

QJsonValue dateTimeToJson(const QDateTime &dt)
{
    // Seconds are what documents carry; milliseconds only when there are any.
    const auto text = dt.toString(dt.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
    if (dt.timeSpec() != Qt::TimeZone || isOffsetZone(dt.timeZone())) {
        return text;
    }
    // 10:00 in Europe/Berlin on 1 July 2024 gives "@value" "2024-07-01T10:00:00+02:00" and
    // "timezone" "Europe/Berlin"; zonedDateTime reads both back to the same time and zone.
    return QJsonObject {
        { "@type"_L1, "QDateTime"_L1 },
        { "@value"_L1, text },
        { "timezone"_L1, QString::fromUtf8(dt.timeZone().id()) },
    };
}

QJsonValue gadgetToJson(const QMetaObject *mo, const void *gadget)
{
    QJsonObject obj;

    // The value types declare className first; other gadgets are searched.
    auto classNameIndex = mo->propertyOffset();
    // propertyOffset is the first property declared by the class itself; it equals propertyCount
    // when the class adds none, hence the bound before the access.
    if (classNameIndex >= mo->propertyCount() || qstrcmp(mo->property(classNameIndex).name(), "className") != 0) {
        classNameIndex = mo->indexOfProperty("className");
    }
    auto type = classNameIndex < 0 ? QString() : mo->property(classNameIndex).readOnGadget(gadget).toString();
    if (type.isEmpty()) {
        const auto className = QLatin1String(mo->className());
        const auto sep = className.indexOf("::"_L1);
        type = sep < 0 ? QString(className) : QString(className.mid(sep + 2));
    }
    obj.insert("@type"_L1, type);

    const bool ownType = qstrncmp(mo->className(), "Tavimo::", 8) == 0;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const auto prop = mo->property(i);
        if (!prop.isStored()) {
            continue;
        }
        const auto name = QLatin1String(prop.name());
        const auto value = prop.readOnGadget(gadget);
        // Enumerations are written whatever their value, so a gadget with a stored enumeration
        // never counts as empty below. Only classes of this namespace get the schema.org prefix,
        // which reading cuts off again.
        if (prop.isEnumType()) {
            const auto key = QString::fromUtf8(prop.enumerator().valueToKey(value.toInt()));
            obj.insert(name, ownType ? QString(JsonLd::schemaOrgPrefix + key) : key);
            continue;
        }
        if (prop.metaType().flags() & QMetaType::IsEnumeration) {
            obj.insert(name, value.toString());
            continue;
        }
        if (JsonLd::valueIsNull(value)) {
            continue;
        }
        auto jsonValue = JsonLdDocument::toJsonValue(value);
        if (!jsonValue.isNull()) {
            obj.insert(name, std::move(jsonValue));
        }
    }

    // Only "@type": an empty value, which its parent leaves out.
    if (obj.size() < 2) {
        return {};
    }
    return obj;
}

QJsonObject withContext(QJsonObject obj)
{
    obj.insert("@context"_L1, JsonLd::schemaOrgIri);
    return obj;
}
} // namespace

QList<QVariant> JsonLdDocument::fromJson(const QJsonArray &array)
{
    QList<QVariant> result;
    for (const auto &element : array) {
        result += fromJson(element.toObject());
    }
    return result;
}

QList<QVariant> JsonLdDocument::fromJson(const QJsonObject &obj)
{
    QList<QVariant> result;
    // The filter may return several objects for one, for example one per trip of a reservation.
    // Those of unregistered type are left out of the result.
    const auto normalized = JsonLdImportFilter::filterObject(obj);
    result.reserve(normalized.size());
    for (const auto &element : normalized) {
        auto value = createInstance(element.toObject());
        if (!value.isNull()) {
            result.push_back(std::move(value));
        }
    }
    return result;
}

QVariant JsonLdDocument::fromJsonSingular(const QJsonObject &obj)
{
    const auto normalized = JsonLdImportFilter::filterObject(obj);
    if (normalized.isEmpty()) {
        return {};
    }
    return createInstance(normalized.first().toObject());
}

QJsonValue JsonLdDocument::toJsonValue(const QVariant &data)
{
    const auto type = data.metaType();
    if (const auto mo = Internal::gadgetMetaObject(type)) {
        return gadgetToJson(mo, data.constData());
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return data.toBool();
    case QMetaType::Int:
        return data.toInt();
    case QMetaType::Double:
    case QMetaType::Float:
        return data.toDouble();
    case QMetaType::QString:
        return data.toString();
    case QMetaType::QDate:
        return data.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return data.toTime().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return dateTimeToJson(data.toDateTime());
    case QMetaType::QUrl:
        return data.toUrl().toString();
    default:
        break;
    }
    // Reached by sequential containers such as QStringList or a list of gadgets. An empty one
    // gives null so that its member is omitted; a null element inside a list stays as JSON null
    // and keeps its place.
    if (data.canConvert<QVariantList>()) {
        const auto list = data.toList();
        if (list.isEmpty()) {
            return {};
        }
        QJsonArray array;
        for (const auto &element : list) {
            array.push_back(toJsonValue(element));
        }
        return array;
    }
    qCDebug(Tavimo::logCategory) << "unhandled value:" << data;
    return {};
}

QJsonArray JsonLdDocument::toJson(const QList<QVariant> &data)
{
    QJsonArray array;
    for (const auto &value : data) {
        const auto jsonValue = toJsonValue(value);
        if (jsonValue.isObject()) {
            array.push_back(withContext(jsonValue.toObject()));
        }
    }
    return array;
}

QJsonObject JsonLdDocument::toJson(const QVariant &data)
{
    const auto jsonValue = toJsonValue(data);
    return jsonValue.isObject() ? withContext(jsonValue.toObject()) : QJsonObject();
}

void JsonLdDocument::registerType(const char *typeName, const QMetaObject *mo, int metaTypeId)
{
    // A refused name is only logged, so the caller does not learn of it.
    if (!Internal::JsonLdTypeRegistry::add({ typeName, mo, metaTypeId })) {
        qCWarning(Tavimo::logCategory) << "Type already registered:" << typeName;
    }
}
