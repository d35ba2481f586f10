// Property access by name and overlay of values held in variants.

#include "jsonld/gadgetproperty_p.h"
#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"

#include "engine/logging.h"

#include <QMetaProperty>

using namespace Tavimo;

// An unknown property name and a variant without a gadget both give an invalid variant, so callers
// cannot tell the two cases apart.
QVariant JsonLdDocument::readProperty(const QVariant &obj, const char *name)
{
    const auto mo = Internal::gadgetMetaObject(obj.metaType());
    if (!mo) {
        return {};
    }
    const auto idx = mo->indexOfProperty(name);
    if (idx < 0) {
        return {};
    }
    return mo->property(idx).readOnGadget(obj.constData());
}

void JsonLdDocument::writeProperty(QVariant &obj, const char *name, const QVariant &value)
{
    const auto mo = Internal::gadgetMetaObject(obj.metaType());
    if (!mo) {
        return;
    }
    // data() detaches the variant first, so copies that shared its value keep the old one.
    writePropertyImpl(mo, obj.data(), name, value);
}

// The caller must pass the meta object that belongs to obj, since the raw pointer carries no type
// to check against.
void JsonLdDocument::writePropertyImpl(const QMetaObject *mo, void *obj, const char *name, const QVariant &value)
{
    const auto idx = mo->indexOfProperty(name);
    if (idx < 0) {
        return;
    }
    Internal::writeGadgetProperty(mo->property(idx), obj, value);
}

void JsonLdDocument::removeProperty(QVariant &obj, const char *name)
{
    writeProperty(obj, name, QVariant());
}

// Overlays rhs on lhs property by property: a set value in rhs wins and a null one keeps what lhs
// has. With lhs {name: A, url: U} and rhs {name: B}, the result is {name: B, url: U}.
QVariant JsonLdDocument::apply(const QVariant &lhs, const QVariant &rhs)
{
    if (rhs.isNull()) {
        return lhs;
    }
    if (lhs.isNull()) {
        return rhs;
    }
    if (lhs.metaType() != rhs.metaType()) {
        // Type names only: plain values (texts) may carry personal data.
        qCWarning(Tavimo::logCategory) << "type mismatch during merging:" << lhs.metaType().name()
                                       << rhs.metaType().name();
        return {};
    }

    const auto mo = Internal::gadgetMetaObject(lhs.metaType());
    if (!mo) {
        return rhs; // plain values (two date-times from a script): the overlay wins
    }

    QVariant result = lhs;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const auto prop = mo->property(i);
        if (!prop.isStored()) {
            continue;
        }
        auto value = prop.readOnGadget(rhs.constData());
        if (Internal::gadgetMetaObject(value.metaType())) {
            // Nested gadgets are merged rather than replaced. If their types differ, the call
            // returns an invalid variant, which the null check below drops, so the nested value of
            // lhs stays.
            value = apply(prop.readOnGadget(lhs.constData()), value);
        }
        if (!JsonLd::valueIsNull(value)) {
            Internal::writeGadgetProperty(prop, result.data(), value);
        }
    }
    return result;
}
