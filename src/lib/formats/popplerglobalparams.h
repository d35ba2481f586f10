#pragma once

#include "tavimo_export.h"

namespace Tavimo {

/** Makes sure poppler has its settings object before a PDF operation, and
 *  routes poppler's error messages to debug logging.
 *  poppler keeps its settings in one process-wide pointer, read by every
 *  thread that works on a PDF file; swapping it per operation would pull it
 *  away under another thread. So the application's object is used when it
 *  has one, else ours is installed once and stays for the process. */
class TAVIMO_EXPORT PopplerGlobalParams
{
public:
    PopplerGlobalParams();
    ~PopplerGlobalParams();
    PopplerGlobalParams(const PopplerGlobalParams &) = delete;
    PopplerGlobalParams &operator=(const PopplerGlobalParams &) = delete;
};

} // namespace Tavimo
