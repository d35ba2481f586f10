#include "formats/popplerglobalparams.h"

#include "engine/logging.h"
#include "engine/ondemandlibrary_p.h"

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
    // poppler may be loaded on first use, so its pointer is looked up by name.
    static auto *const params = static_cast<std::unique_ptr<GlobalParams> *>(
        Internal::OnDemandLibrary::symbol(TAVIMO_POPPLER_LIBRARY, "globalParams"));
    const std::lock_guard lock(s_installMutex);
    if (params && !*params) {
        *params = std::make_unique<GlobalParams>();
    }
}

PopplerGlobalParams::~PopplerGlobalParams() = default;
