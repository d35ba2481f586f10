#include "formats/popplerglobalparams.h"

#include "engine/logging.h"

#include <Error.h>
#include <GlobalParams.h>

#include <mutex>

using namespace Tavimo;

namespace {
void logPopplerError(ErrorCategory category, Goffset pos, const char *msg)
{
    qCDebug(Tavimo::logCategory) << "PDF library:" << static_cast<int>(category) << pos << msg;
}

std::mutex s_installMutex;
} // namespace

PopplerGlobalParams::PopplerGlobalParams()
{
    static std::once_flag errorCallbackSet;
    // poppler prints to stderr unless a callback is set.
    std::call_once(errorCallbackSet, [] { setErrorCallback(&logPopplerError); });
    // Only set once, unless the application removes its own object again. Looked at
    // under the lock only: poppler's pointer is no atomic, and a look without the lock
    // races with the thread that sets it.
    const std::lock_guard lock(s_installMutex);
    if (!globalParams) {
        globalParams = std::make_unique<GlobalParams>();
    }
}

PopplerGlobalParams::~PopplerGlobalParams() = default;
