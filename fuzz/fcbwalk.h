#pragma once

// Reads every property of a decoded FCB value back through the meta-objects, as scripts would.

#include <QMetaProperty>
#include <QSequentialIterable>
#include <QVariant>

inline void walkFcbValue(const QVariant &value, int depth = 0)
{
    if (depth > 64) {
        return;
    }
    const auto metaObject = value.metaType().metaObject();
    if (metaObject && (value.metaType().flags() & QMetaType::IsGadget)) {
        for (int i = 0; i < metaObject->propertyCount(); ++i) {
            walkFcbValue(metaObject->property(i).readOnGadget(value.constData()), depth + 1);
        }
        return;
    }
    if (value.canConvert<QVariantList>() && value.metaType() != QMetaType::fromType<QString>()
        && value.metaType() != QMetaType::fromType<QByteArray>()) {
        for (const auto &element : value.value<QSequentialIterable>()) {
            walkFcbValue(element, depth + 1);
        }
    }
}
