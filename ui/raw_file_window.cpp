/*
 * Shows a text file's lines read-only in a list view, reading the file on a worker thread.
 * showFile puts a reading message on the stacked pages and starts a QThread that fills a shared
 * result. The thread's finished signal then swaps in the lines model or shows the error. m_path
 * names the file last asked for, so only its read is shown, and m_loading counts reads not yet
 * finished.
 */
#include "ui/raw_file_window.h"

#include "shell/qt_ownership.h"
#include "shell/raw_file.h"

#include <QAbstractListModel>
#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace kinscope {

// A flat model over a shared RawFileLines: it holds no copy of the text and answers only the
// display role.
class RawLinesModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(std::shared_ptr<const RawFileLines> lines)
    {
        // A reset makes the view drop every cached row and ask rowCount afresh, so an empty
        // pointer clears it.
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Only the invisible root has children, and with no lines it reports 0 rows.
        return parent.isValid() || !m_lines ? 0 : m_lines->count();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !m_lines || !index.isValid())
            return {};
        return m_lines->line(index.row());
    }

private:
    std::shared_ptr<const RawFileLines> m_lines;
};

RawFileWindow::RawFileWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_pages(makeChild<QStackedWidget>(this)),
      m_message(makeChild<QLabel>(m_pages)), m_view(makeChild<QListView>(m_pages)),
      m_model(makeChild<RawLinesModel>(this))
{
    setObjectName(u"frmRawFile"_qs);
    // Closing only hides the window, so it and its view stay for the next file.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText); // it names the file and the system's reason
    m_view->setObjectName(u"lstRawLines"_qs);
    m_view->setModel(m_model);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // One height for every line: the view then lays out millions of lines without measuring
    // them.
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pages->addWidget(m_message);
    m_pages->addWidget(m_view);

    auto* copy = makeChild<QAction>(this);
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &RawFileWindow::copySelection);
    // The action lives on the view, so the copy key acts on the lines selected there.
    m_view->addAction(copy);

    auto* layout = makeChild<QVBoxLayout>(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    resize(900, 600);
}

RawFileWindow::~RawFileWindow()
{
    // A read still running finishes before its thread goes with the window.
    for (QThread* worker : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        worker->wait();
}

void RawFileWindow::showFile(const QString& path)
{
    m_path = path;
    setWindowTitle(rawFileTitle(path));
    m_model->setLines({});
    m_message->setText(rawFileReadingText(path));
    m_pages->setCurrentWidget(m_message);
    // This is a counter rather than a flag. Showing two files in quick succession gives 2, and the
    // first read finishing drops it to 1 without emitting loaded.
    ++m_loading;

    // The result and error outlive this call on shared pointers, which the thread's lambda and the
    // finished handler each hold by copy.
    auto result = std::make_shared<std::optional<RawFileLines>>();
    auto error = std::make_shared<QString>();
    QThread* worker =
        QThread::create([path, result, error] { *result = RawFileLines::read(path, error.get()); });
    worker->setParent(this);
    // The worker emits finished on its own thread. With this as context, the handler runs queued
    // on the window's thread, where the model and labels may be touched.
    connect(worker, &QThread::finished, this, [this, worker, path, result, error] {
        worker->deleteLater();
        --m_loading;
        if (path != m_path) // a later file was asked for meanwhile
            return;
        if (!*result) {
            m_message->setText(rawFileErrorText(path, *error));
        } else {
            m_model->setLines(std::make_shared<const RawFileLines>(std::move(**result)));
            m_pages->setCurrentWidget(m_view);
        }
        emit loaded();
    });
    worker->start();
}

void RawFileWindow::copySelection()
{
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // selectedRows comes back in the order rows were selected, so sorting puts the copied lines
    // back in file order, joined without a trailing newline.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList text;
    for (const QModelIndex& row : rows)
        text << row.data().toString();
    QGuiApplication::clipboard()->setText(text.join(u'\n'));
}

} // namespace kinscope
