#pragma once

#include <QtGlobal>

namespace Tavimo {

/** Kinds of objects in a binary property list, numbered as they are logged. */
enum class PListObjectType : quint8
{
    Null,
    Bool,
    Url,
    Uuid,
    Fill,
    Int,
    Real,
    Date,
    Data,
    String,
    Uid,
    Array,
    OrdSet,
    Set,
    Dict,
    Invalid,
};

} // namespace Tavimo
