/*
 * Declares a document value that extends CreativeWork without a property of its own and makes it
 * usable in QVariant.
 */
#pragma once

#include "model/creativework.h"

namespace Tavimo {
class DigitalDocumentPrivate;

/** A document file. */
class TAVIMO_EXPORT DigitalDocument : public CreativeWork
{
    TAVIMO_SUBVALUE(DigitalDocument, CreativeWork)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::DigitalDocument)
