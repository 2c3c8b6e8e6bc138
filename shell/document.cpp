/*
 * Reads GEDCOM files either on the calling thread or on a worker thread, and swaps the result in
 * only when the read succeeds. The worker reports progress and checks for cancelling through Host,
 * whose mutex guards the progress that a 50 ms timer announces. onWorkerFinished runs on the
 * object's thread and hands the result to finish, which sets the new state.
 */
#include "shell/document.h"

#include <QMutexLocker>

namespace kinscope {
namespace {

constexpr int kProgressIntervalMs = 50;

} // namespace

void Document::Host::enterStage(ReadStage stage)
{
    // Called from the worker thread while the user-interface thread may be taking a snapshot,
    // hence the lock.
    const QMutexLocker lock(&m_mutex);
    m_progress.stage = stage;
}

void Document::Host::showProgress(const ProgressLabels& labels)
{
    const QMutexLocker lock(&m_mutex);
    m_progress.labels.merge(labels);
}

void Document::Host::reset()
{
    const QMutexLocker lock(&m_mutex);
    m_progress = {};
    // The cancel flag is cleared too, so a Cancel meant for the previous load cannot end the next
    // one.
    m_cancel.store(false, std::memory_order_relaxed);
}

LoadProgress Document::Host::snapshot() const
{
    const QMutexLocker lock(&m_mutex);
    return m_progress;
}

Document::Document(QObject* parent)
    : QObject(parent), m_tables(std::make_unique<GedcomTables>()), m_grid(this)
{
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &Document::progressChanged);
}

Document::~Document()
{
    // The worker's lambda captures this, so it must end before the members it writes are
    // destroyed.
    if (m_worker) {
        m_host.cancel();
        m_worker->wait();
    }
}

void Document::startLoad(const QString& path)
{
    // The old load is settled and reported here, before m_host and m_workerResult are reused for
    // the new one.
    if (m_worker) {
        m_host.cancel();
        m_worker->wait();
        onWorkerFinished();
    }
    m_host.reset();
    m_loadingPath = path;
    m_worker = QThread::create([this, path] { m_workerResult = readGedcomFile(path, m_host); });
    connect(m_worker, &QThread::finished, this, &Document::onWorkerFinished);
    m_progressTimer.start();
    m_worker->start();
}

void Document::onWorkerFinished()
{
    if (!m_worker)
        return;
    // Waiting makes sure the thread has ended before its result is read.
    m_worker->wait();
    m_worker->deleteLater();
    m_worker = nullptr;
    m_progressTimer.stop();
    ReadResult result = std::move(*m_workerResult);
    m_workerResult.reset();
    // A Cancel that came after the load's last check still ends it: the user asked for no file.
    if (m_host.cancelled())
        result = {.outcome = ReadOutcome::Cancelled};
    emit progressChanged();
    emit loadFinished(finish(m_loadingPath, std::move(result)));
}

void Document::cancelLoad()
{
    m_host.cancel();
}

LoadProgress Document::progress() const
{
    return m_host.snapshot();
}

ReadOutcome Document::load(const QString& path)
{
    m_host.reset();
    return finish(path, readGedcomFile(path, m_host));
}

ReadOutcome Document::finish(const QString& path, ReadResult result)
{
    switch (result.outcome) {
    case ReadOutcome::Loaded:
        m_failure.clear();
        m_limit.clear();
        // A file just read starts with no ordinance updates pending.
        result.tables->OrdinanceUpdatesPending = false;
        m_tables = std::move(result.tables);
        m_grid.showFile(*m_tables);
        m_open = true;
        m_path = path;
        m_properties = filePropertiesOf(path, result, *m_tables);
        break;
    case ReadOutcome::Cancelled:
        close();
        break;
    case ReadOutcome::Failed:
        // A failed read leaves the open file's tables, grid and properties untouched; only the
        // reasons are kept.
        m_failure = result.failure;
        m_limit = result.limit;
        break;
    }
    return result.outcome;
}

void Document::close()
{
    const bool pending = m_tables->OrdinanceUpdatesPending;
    m_grid.showNoFile();
    m_tables = std::make_unique<GedcomTables>();
    m_tables->OrdinanceUpdatesPending = pending;
    m_open = false;
    m_path.clear();
    m_properties = {};
}

} // namespace kinscope
