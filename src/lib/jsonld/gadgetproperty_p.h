#pragma once

#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>

namespace Tavimo::Internal {

/** The meta object of a gadget type; null for everything else (enumerations
 *  have a meta object too, that of their enclosing class). */
inline const QMetaObject *gadgetMetaObject(QMetaType type)
{
    return (type.flags() & QMetaType::IsGadget) ? type.metaObject() : nullptr;
}

/** Writes @p value to @p prop of the gadget at @p gadget. A value of a
 *  subclass of the property's type is stored as that type, sharing its
 *  private, as the variant conversion alone would refuse it. */
void writeGadgetProperty(const QMetaProperty &prop, void *gadget, const QVariant &value);
} // namespace Tavimo::Internal
