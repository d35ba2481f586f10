#pragma once

// Log lines a test inspects, collected while every line still reaches the
// handler installed before.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace TestSupport {

class MessageCollector
{
public:
    /** Keeps the messages of the @p kept types (by default all above debug level). */
    static void install(QList<QtMsgType> kept = { QtInfoMsg, QtWarningMsg, QtCriticalMsg, QtFatalMsg })
    {
        s_kept = std::move(kept);
        s_previous = qInstallMessageHandler(handle);
    }
    static void uninstall() { qInstallMessageHandler(s_previous); }

    static inline QStringList messages;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (s_kept.contains(type)) {
            messages.push_back(msg);
        }
        s_previous(type, context, msg);
    }

    static inline QList<QtMsgType> s_kept;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace TestSupport
