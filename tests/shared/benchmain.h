/*
 * Provides a benchmark's entry point as a macro, to be expanded once at file scope in the
 * program's source, so including the header alone defines no main function.
 */
#pragma once

// The main function of a benchmark whose code needs a Qt application object.

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The application object is constructed first and lives until main returns, so it exists
// throughout every benchmark. Initialize removes the flags it recognises from argc and argv, which
// is why the check for leftovers must follow it; any leftover argument ends the program with 1
// before a benchmark runs.
#define TAVIMO_BENCHMARK_MAIN()                                                                                        \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        benchmark::Initialize(&argc, argv);                                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {                                                      \
            return 1;                                                                                                  \
        }                                                                                                              \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
