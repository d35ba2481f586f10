#pragma once

#include "tavimo_export.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVariant>

struct QMetaObject;

namespace Tavimo {

/** Conversion between JSON-LD and the value types, and access to the
 *  properties of values held in variants by name. */
class TAVIMO_EXPORT JsonLdDocument
{
public:
    /** The values read from every element of @p array, in order. */
    static QList<QVariant> fromJson(const QJsonArray &array);
    /** The values read from the objects the import filter makes of @p obj. */
    static QList<QVariant> fromJson(const QJsonObject &obj);
    /** The first value read from @p obj; a null variant when there is none. */
    static QVariant fromJsonSingular(const QJsonObject &obj);

    /** JSON-LD of @p data; every object carries "@context", values that
     *  give no object are dropped. */
    static QJsonArray toJson(const QList<QVariant> &data);
    /** JSON-LD of one value with "@context"; an empty object when it gives none. */
    static QJsonObject toJson(const QVariant &data);
    /** JSON-LD of one value without "@context"; JSON null for an empty value. */
    static QJsonValue toJsonValue(const QVariant &data);

    /** The property @p name of the value held in @p obj; a null variant when
     *  it holds no gadget or the gadget has no such property. */
    static QVariant readProperty(const QVariant &obj, const char *name);
    /** Writes the property @p name of the value held in @p obj, which is
     *  detached first; nothing happens for other values or unknown names. */
    static void writeProperty(QVariant &obj, const char *name, const QVariant &value);
    /** Writes the property @p name of the gadget at @p obj described by @p mo. */
    static void writePropertyImpl(const QMetaObject *mo, void *obj, const char *name, const QVariant &value);
    /** Resets the property @p name of the value held in @p obj to its default. */
    static void removeProperty(QVariant &obj, const char *name);
    /** @p lhs overlaid with the non-null properties of @p rhs, recursively for
     *  nested values; a null variant when the two types differ. */
    static QVariant apply(const QVariant &lhs, const QVariant &rhs);

    /** Makes the gadget type @p mo readable from JSON-LD under @p typeName,
     *  which must outlive the process-wide type table. */
    static void registerType(const char *typeName, const QMetaObject *mo, int metaTypeId);
};
} // namespace Tavimo
