#pragma once

// The platform layers are compiled into the library and hidden from its users;
// a library built for the tests exports them to the layers' own tests.
#if defined(TAVIMO_EXPORT_INTERNALS)
#define TAVIMO_PLATFORM_EXPORT __attribute__((visibility("default")))
#else
#define TAVIMO_PLATFORM_EXPORT
#endif
