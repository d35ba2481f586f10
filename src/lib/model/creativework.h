#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class CreativeWorkPrivate;

/** A document, by name, description and media type. */
class TAVIMO_EXPORT CreativeWork
{
    TAVIMO_VALUE(CreativeWork)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(QString, description, setDescription)
    TAVIMO_PROPERTY(QString, encodingFormat, setEncodingFormat)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::CreativeWork)
