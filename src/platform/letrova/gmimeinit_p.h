#pragma once

namespace Letrova {
/** Initialises GMime once per process; safe to call from any thread. */
void ensureGMimeInitialised();
} // namespace Letrova
