#pragma once

#include "lingwastring.h"
#include "platformexport.h"

/** The translation of @p text in the translation @p domain; the source texts are English,
 *  which is the only language offered, so the text itself is returned. */
TAVIMO_PLATFORM_EXPORT LingwaString lingwad(const char *domain, const char *text);
/** The same, with a @p context that tells apart equal source texts of different meaning. */
TAVIMO_PLATFORM_EXPORT LingwaString lingwadc(const char *domain, const char *context, const char *text);
