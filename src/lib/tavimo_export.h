#pragma once

#if defined(_WIN32)
#if defined(TAVIMO_BUILDING_LIBRARY)
#define TAVIMO_EXPORT __declspec(dllexport)
#else
#define TAVIMO_EXPORT __declspec(dllimport)
#endif
#else
#define TAVIMO_EXPORT __attribute__((visibility("default")))
#endif

// Internals that the tests and benchmarks call; exported only from a library built for them.
#if defined(TAVIMO_EXPORT_INTERNALS)
#define TAVIMO_TEST_EXPORT TAVIMO_EXPORT
#else
#define TAVIMO_TEST_EXPORT
#endif
