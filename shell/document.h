#pragma once

// The open GEDCOM file: its tables, the grid that shows them and what its last read learned.
// A load reads into tables of its own, on a thread of its own, so the window stays live and
// the file already open stays whole until the new one is complete.

#include "data/gedcom_reader.h"
#include "grid/individual_grid.h"
#include "shell/file_properties.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace kinscope {

struct LoadProgress
{
    ReadStage stage = ReadStage::Reading;
    ProgressLabels labels; // everything shown so far in this load
};

class Document : public QObject
{
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    // A load still running is cancelled and waited for.
    ~Document() override;

    // With no file open these are empty tables whose IndividualCount is the 100 placeholder
    // rows of the empty grid.
    const GedcomTables& tables() const { return *m_tables; }
    GedcomTables& tables() { return *m_tables; }
    IndividualGrid& grid() { return m_grid; }
    const IndividualGrid& grid() const { return m_grid; }

    bool isOpen() const { return m_open; }
    // The open file's full path; empty when none is open.
    const QString& path() const { return m_path; }
    const FileProperties& properties() const { return m_properties; }
    // Why the last failed load could not open or read its file, in the system's words.
    const QString& failure() const { return m_failure; }
    // What ended the last failed load of a file that did open (ReadResult::limit).
    const QString& limit() const { return m_limit; }

    // Reads path on a worker thread; loadFinished follows on this object's thread. A load
    // already running is cancelled first.
    void startLoad(const QString& path);
    bool isLoading() const { return m_worker != nullptr; }
    // Ends a running load as soon as it reaches its next progress step.
    void cancelLoad();
    // A snapshot of the running load's progress; safe while the worker writes it.
    LoadProgress progress() const;

    // Reads path on the calling thread and returns when done.
    ReadOutcome load(const QString& path);

    // The no-file state: empty tables and the grid's placeholder rows. Pending ordinance
    // updates stay pending, so that leaving the program still warns of them.
    void close();

signals:
    // Loaded: the new file is open. Cancelled: no file is open. Failed: the file that was open
    // is open still.
    void loadFinished(kinscope::ReadOutcome outcome);
    // A running load moved on; progress() tells how far. Sent a few times a second at most.
    void progressChanged();

private:
    class Host : public ReadHost
    {
    public:
        void enterStage(ReadStage stage) override;
        void showProgress(const ProgressLabels& labels) override;
        bool cancelled() const override { return m_cancel.load(std::memory_order_relaxed); }

        void reset();
        void cancel() { m_cancel.store(true, std::memory_order_relaxed); }
        LoadProgress snapshot() const;

    private:
        mutable QMutex m_mutex;
        LoadProgress m_progress;
        std::atomic<bool> m_cancel = false;
    };

    ReadOutcome finish(const QString& path, ReadResult result);
    void onWorkerFinished();

    std::unique_ptr<GedcomTables> m_tables;
    IndividualGrid m_grid;
    bool m_open = false;
    QString m_path;
    FileProperties m_properties;
    QString m_failure;
    QString m_limit;

    Host m_host;
    QThread* m_worker = nullptr;
    QString m_loadingPath;
    std::optional<ReadResult> m_workerResult;
    QTimer m_progressTimer;
};

} // namespace kinscope
