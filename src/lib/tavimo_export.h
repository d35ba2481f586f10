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
