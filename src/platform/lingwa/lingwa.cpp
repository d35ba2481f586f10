/*
 * Wraps UTF-8 source text as a string ready for placeholder arguments, ignoring domain and
 * context.
 */
#include "lingwa.h"

LingwaString lingwad(const char *domain, const char *text)
{
    Q_UNUSED(domain);
    return LingwaString(QString::fromUtf8(text));
}

LingwaString lingwadc(const char *domain, const char *context, const char *text)
{
    Q_UNUSED(context);
    return lingwad(domain, text);
}
