/*
 * Runs queued steps one at a time, handing each a Turn that the step, or a later callback, uses to
 * go on or stop. Every runNext and end bumps m_serial, so a Turn made for an earlier step stops
 * counting as current and does nothing. m_alive lets a Turn that outlives its queue see that the
 * queue is gone. A step with a limit arms m_bound, whose timeout ends the queue with that step's
 * late text. A pause parks its Turn and goes on when m_pause fires.
 */
#include "shell/step_queue.h"

#include <utility>

namespace kinscope {

void StepQueue::Turn::next() const
{
    if (current())
        m_queue->runNext();
}

void StepQueue::Turn::stop(const QString& why) const
{
    if (current())
        m_queue->end(false, why);
}

bool StepQueue::Turn::current() const
{
    // The token is tested first, because m_queue points at a destroyed object once it expires;
    // only after that are the queue's fields read.
    return !m_alive.expired() && m_queue->m_running && m_queue->m_serial == m_serial;
}

std::function<void(bool)> StepQueue::Turn::nextOr(const QString& why) const
{
    // The lambda holds a copy of the Turn, so its serial and token outlive the step that made the
    // callback.
    return [turn = *this, why](bool ok) {
        if (ok)
            turn.next();
        else
            turn.stop(why);
    };
}

StepQueue::StepQueue(QObject* parent) : QObject(parent)
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, [this] { end(false, m_late); });
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // The parked turn is taken out before it goes on, so a following pause can park its own. A
        // turn that went stale meanwhile, because the queue ended or was cancelled, does nothing
        // here.
        if (const std::optional<Turn> turn = std::exchange(m_pausedTurn, std::nullopt))
            turn->next();
    });
}

void StepQueue::add(Step step)
{
    m_steps.push_back({std::move(step), {}, {}});
}

void StepQueue::add(Step step, std::chrono::milliseconds limit, QString late)
{
    m_steps.push_back({std::move(step), limit, std::move(late)});
}

void StepQueue::addPause(std::chrono::milliseconds duration)
{
    add([this, duration](const Turn& turn) {
        m_pausedTurn = turn;
        m_pause.start(duration);
    });
}

void StepQueue::start()
{
    // A second start while running does nothing, so steps added meanwhile join the run already
    // under way.
    if (m_running)
        return;
    m_running = true;
    runNext();
}

void StepQueue::cancel()
{
    if (m_running)
        end(false, {});
    // Steps added but never started are dropped too; when the queue was running, end has already
    // cleared them.
    m_steps.clear();
}

void StepQueue::runNext()
{
    // The serial is bumped before the next step runs, so the finishing step's turn is stale and a
    // second next() from it does nothing. The previous step's bound is stopped so it cannot fire
    // on the new step.
    ++m_serial;
    m_bound.stop();
    if (m_steps.empty()) {
        end(true, {});
        return;
    }
    // The entry is popped before its step runs, so a step that calls next() at once finds the
    // queue already past it. The local copy keeps the step's function alive while it runs.
    Entry entry = std::move(m_steps.front());
    m_steps.pop_front();
    // Only a step added with a positive limit is bounded. m_late is kept because the bound's
    // timeout reads it after runNext has returned.
    if (entry.limit.count() > 0) {
        m_late = entry.late;
        m_bound.start(entry.limit);
    }
    entry.step(Turn(this, m_serial));
}

void StepQueue::end(bool completed, const QString& why)
{
    // Every outstanding turn, a parked pause turn included, goes stale here; the parked turn then
    // fires into nothing. finished is emitted last, so a slot may add steps and start again on a
    // queue already reset.
    ++m_serial;
    m_bound.stop();
    m_steps.clear();
    m_running = false;
    emit finished(completed, why);
}

} // namespace kinscope
