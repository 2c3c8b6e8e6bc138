#pragma once

#include "shell/document.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace kinscope {

// The window shown while a file is read and linked. Cancel, Escape and closing the window all
// hide it and ask for the load to stop.
class ProgressWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // The caption of the load's stage and every figure so far; figures not yet known are
    // blank, so a new load never shows the last one's.
    void showProgress(const LoadProgress& progress);

    void reject() override;

signals:
    void cancelRequested();

private:
    QLabel* addValue(const QString& name);

    QProgressBar* m_bar;
    QLabel* m_percent;
    QLabel* m_fileSize;
    QLabel* m_lines;
    QLabel* m_individuals;
    QLabel* m_marriages;
};

} // namespace kinscope
