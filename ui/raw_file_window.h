#pragma once

// File > View Raw GEDCOM File: the open file's text, read-only, in a window of its own. The
// lines are a list model, so a file of millions of lines opens at once and scrolls freely; it
// is read on a thread of its own while the window shows that it is loading.

#include "shell/raw_file.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListView;
class QStackedWidget;

namespace kinscope {

class RawLinesModel;

class RawFileWindow : public QWidget
{
    Q_OBJECT

public:
    explicit RawFileWindow(QWidget* parent = nullptr);
    ~RawFileWindow() override;

    // Reads path and shows its lines once read; another file's lines go at once.
    void showFile(const QString& path);
    const QString& path() const { return m_path; }
    bool isLoading() const { return m_loading > 0; }
    QListView& view() { return *m_view; }

signals:
    void loaded();

private:
    void copySelection();

    QString m_path;
    int m_loading = 0;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_message = nullptr;
    QListView* m_view = nullptr;
    RawLinesModel* m_model = nullptr;
};

} // namespace kinscope
