#pragma once

// A short run of steps that each wait for something (a page, the page's answer, a pause), with
// a bound on each wait. Nothing waits in a loop of its own: a step starts its work and returns,
// and whatever answers later tells the queue to go on or to stop.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace kinscope {

class StepQueue : public QObject
{
    Q_OBJECT

public:
    // How a step tells the queue that it has ended. A turn whose step is over (the queue went
    // on, stopped or was cancelled meanwhile) does nothing, so a late answer cannot move the
    // queue.
    class Turn
    {
    public:
        Turn(StepQueue* queue, quint64 serial)
            : m_queue(queue), m_alive(queue->m_alive), m_serial(serial)
        {}
        void next() const;
        void stop(const QString& why = {}) const;
        bool current() const;
        // A callback that goes on when given true and stops with why when given false.
        std::function<void(bool)> nextOr(const QString& why) const;

    private:
        // A turn outlives its queue in the callbacks of pages that answer late; the token says
        // whether the queue is still there.
        StepQueue* m_queue;
        std::weak_ptr<const bool> m_alive;
        quint64 m_serial;
    };
    using Step = std::function<void(const Turn&)>;

    explicit StepQueue(QObject* parent = nullptr);

    // Appends a step; one with a limit stops the queue with late as its reason when it has not
    // ended in time.
    void add(Step step);
    void add(Step step, std::chrono::milliseconds limit, QString late);
    // A step that only lets time pass.
    void addPause(std::chrono::milliseconds duration);

    // Runs the steps added since the last run ended; a queue that may be running is cancelled
    // before new steps are added.
    void start();
    // Stops at once, saying nothing; finished follows when the queue was running.
    void cancel();
    bool running() const { return m_running; }

signals:
    // The last step went on (completed), or a step stopped with why (empty when cancelled).
    void finished(bool completed, const QString& why);

private:
    struct Entry
    {
        Step step;
        std::chrono::milliseconds limit{0};
        QString late;
    };
    void runNext();
    void end(bool completed, const QString& why);

    std::deque<Entry> m_steps;
    QTimer m_bound;
    // A pause's timer and the turn it goes on with.
    QTimer m_pause;
    std::optional<Turn> m_pausedTurn;
    QString m_late;
    quint64 m_serial = 0;
    bool m_running = false;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace kinscope
