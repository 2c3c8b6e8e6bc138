#pragma once

#include "data/read_host.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace kinscope {

// The window shown while a file is read and linked. Its caption doubles as the cancel signal:
// Cancel (the button, Escape or closing the window) hides it and sets the caption to
// "Cancelled", and setting any other caption withdraws the request.
class ProgressWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Only the values given change; a null text leaves its label as it is.
    void apply(const ProgressLabels& labels);
    void setCaption(const QString& caption);
    bool cancelled() const;

    void reject() override;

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
