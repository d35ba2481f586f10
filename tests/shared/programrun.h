#pragma once

// Runs the program as the tests run it: a fixed zone and locale, and none of
// the user's own extractors.

#include <QProcess>
#include <QStringList>

#include <utility>

namespace TestSupport {

struct ProgramRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/** Runs @p program with @p args and no input; @p extraEnvironment is added to its environment. */
inline ProgramRun runProgram(const QString &program, const QStringList &args,
    const QList<std::pair<QString, QString>> &extraEnvironment = {})
{
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(args);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("C"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/nonexistent"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/nonexistent"));
    for (const auto &[name, value] : extraEnvironment) {
        env.insert(name, value);
    }
    proc.setProcessEnvironment(env);
    proc.start();
    if (!proc.waitForStarted(5000)) {
        return {};
    }
    proc.closeWriteChannel();
    if (!proc.waitForFinished(60000)) {
        proc.kill();
        return {};
    }
    return { proc.exitCode(), proc.readAllStandardOutput(), proc.readAllStandardError() };
}

} // namespace TestSupport
