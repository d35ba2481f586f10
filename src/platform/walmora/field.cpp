/*
 * Stores the parts of a field unchanged; any formatting happens before.
 */
#include "field.h"

using namespace Walmora;

Field::Field(const QString &key, const QString &label, const QVariant &value, const QString &displayString)
    : m_key(key)
    , m_label(label)
    , m_value(value)
    , m_displayString(displayString)
{ }
