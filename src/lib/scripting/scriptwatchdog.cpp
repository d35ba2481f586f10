/*
 * Aborts an overlong script from a second thread, since the script's own thread is busy running
 * it. arm() and disarm() set the active run under the mutex at once and queue the timer work to
 * the watchdog thread, where timeout() compares both ids.
 */
#include "scripting/scriptwatchdog_p.h"

#include <QJSEngine>
#include <QMutexLocker>
#include <QTimer>

using namespace Tavimo;

ScriptWatchdog::ScriptWatchdog(QJSEngine *jsEngine)
    : m_jsEngine(jsEngine)
{
    m_thread.setObjectName(QStringLiteral("script watchdog"));
    m_thread.start();
    m_timer = new QTimer;
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->moveToThread(&m_thread);
    QObject::connect(
        m_timer, &QTimer::timeout, m_timer, [this]() { timeout(); }, Qt::DirectConnection);
}

ScriptWatchdog::~ScriptWatchdog()
{
    // The timer is deleted in its own thread, and wait() keeps the members alive until that thread
    // has ended.
    m_timer->deleteLater();
    m_thread.quit();
    m_thread.wait();
}

void ScriptWatchdog::arm(quint64 runId, int msec)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_activeRun = runId;
        // An engine left interrupted would abort the next script immediately.
        m_jsEngine->setInterrupted(false);
    }
    QMetaObject::invokeMethod(
        m_timer,
        [this, runId, msec]() {
            m_armedRun = runId;
            m_timer->start(std::max(0, msec));
        },
        Qt::QueuedConnection);
}

void ScriptWatchdog::disarm()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_activeRun = 0;
        m_jsEngine->setInterrupted(false);
    }
    QMetaObject::invokeMethod(
        m_timer,
        [this]() {
            m_armedRun = 0;
            m_timer->stop();
        },
        Qt::QueuedConnection);
}

void ScriptWatchdog::timeout()
{
    const QMutexLocker lock(&m_mutex);
    // If run 7's timer fires after arm(8), 7 differs from 8 and nothing is interrupted. Run id 0
    // means no run.
    if (m_armedRun != 0 && m_armedRun == m_activeRun) {
        m_jsEngine->setInterrupted(true);
    }
}
