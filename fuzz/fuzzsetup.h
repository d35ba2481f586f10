#pragma once

#include <QtGlobal>

#include <cstdlib>

// Q_ASSERT is gone in release builds; a broken promise must still stop the fuzzer.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Log lines are expected for bad input; printing them only slows the fuzzer down.
inline void silenceLogging()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceLogging();
    return 0;
}
