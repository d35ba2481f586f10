#pragma once

#include <QMutex>
#include <QThread>

class QJSEngine;
class QTimer;

namespace Tavimo {

/** Interrupts a script that runs too long: a thread of its own with one
 *  single-shot timer. Every run is armed under an id, so a timer of an earlier
 *  run that fires late finds another id active and does nothing. */
class ScriptWatchdog
{
public:
    explicit ScriptWatchdog(QJSEngine *jsEngine);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog &) = delete;
    ScriptWatchdog &operator=(const ScriptWatchdog &) = delete;

    /** Makes @p runId the guarded run, clears a pending interruption and
     *  interrupts the script after @p msec unless another arm() or disarm() comes first. */
    void arm(quint64 runId, int msec);
    /** No run is guarded any more. */
    void disarm();

private:
    void timeout();

    QJSEngine *m_jsEngine;
    QThread m_thread;
    QTimer *m_timer = nullptr;
    // The run the caller's thread guards now; written there, read in the watchdog thread.
    QMutex m_mutex;
    quint64 m_activeRun = 0;
    // The run the timer was last started for; touched only in the watchdog thread.
    quint64 m_armedRun = 0;
};
} // namespace Tavimo
