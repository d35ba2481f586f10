#include "jsonld/gadgetproperty_p.h"

using namespace Tavimo;

void Internal::writeGadgetProperty(const QMetaProperty &prop, void *gadget, const QVariant &value)
{
    const auto propType = prop.metaType();
    if (value.isValid() && value.metaType() != propType) {
        const auto propMo = gadgetMetaObject(propType);
        const auto valueMo = gadgetMetaObject(value.metaType());
        if (propMo && valueMo) {
            if (valueMo->inherits(propMo)) {
                // Every value type is one handle to its family's private, so
                // the subclass object can be copied as its base class.
                prop.writeOnGadget(gadget, QVariant(propType, value.constData()));
            }
            return; // an unrelated value type: the property cannot take it
        }
    }
    prop.writeOnGadget(gadget, value);
}
