/*
 * Declares a CreativeWork subtype that adds no property and can be carried in a QVariant.
 */
#pragma once

#include "model/creativework.h"

namespace Tavimo {
class EmailMessagePrivate;

/** An e-mail message. */
class TAVIMO_EXPORT EmailMessage : public CreativeWork
{
    TAVIMO_SUBVALUE(EmailMessage, CreativeWork)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::EmailMessage)
