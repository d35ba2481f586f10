// Wall time of one run of the program, start to exit: its start alone
// (--capabilities) and a one-page ticket PDF. Both are mostly the dynamic
// loader's work, so they show what the libraries linked at start cost.

#include "shared/ticketdocuments.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

extern char **environ;

namespace {
// Runs the program with @p args, its output discarded; false if it failed.
bool runProgram(std::vector<std::string> args)
{
    args.insert(args.begin(), TAVIMO_EXTRACTOR_PROGRAM);
    std::vector<char *> argv;
    for (auto &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void timeProgram(benchmark::State &state, const std::vector<std::string> &args)
{
    for (auto _ : state) {
        if (!runProgram(args)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

void BM_Capabilities(benchmark::State &state)
{
    timeProgram(state, { "--capabilities" });
}
BENCHMARK(BM_Capabilities)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnePageTicketPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("ticket.pdf")));
    const QByteArray pdf = TestSupport::pdfWithBarcode(
        TestSupport::aztecCode(TestSupport::railTicketBarcode()), "Fahrkarte");
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        state.SkipWithError("cannot write the document");
        return;
    }
    file.close();
    timeProgram(state, { file.fileName().toStdString() });
}
BENCHMARK(BM_OnePageTicketPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
