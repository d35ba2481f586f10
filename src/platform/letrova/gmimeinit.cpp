/*
 * Runs GMime's global initialisation exactly once; threads arriving meanwhile wait until it has
 * finished.
 */
#include <gmime/gmime.h>

#include "letrova/gmimeinit_p.h"

#include <mutex>

void Letrova::ensureGMimeInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}
