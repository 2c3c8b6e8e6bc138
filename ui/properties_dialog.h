#pragma once

#include "shell/file_properties.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QListWidget;
class QStackedWidget;

namespace kinscope {

// File > Properties: what the last read learned about the open file. The values keep their
// texts until they are set again; the dialog is only hidden between showings.
class PropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PropertiesDialog(QWidget* parent = nullptr);

    void setProperties(const FileProperties& properties);
    // The submitter part alone, as a read resets it before the other values are known.
    void setSubmitterLines(const QStringList& lines);

private:
    QLabel* addRow(QFormLayout* form, const QString& caption, const QString& name);
    QLayout* topBlock();
    QLayout* middleBlock();
    QWidget* submitterBlock();
    QWidget* rule();

    QLabel* m_location = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_characterSet = nullptr;
    QLabel* m_source = nullptr;
    QLabel* m_destination = nullptr;
    QLabel* m_individuals = nullptr;
    QLabel* m_marriages = nullptr;
    QStackedWidget* m_submitter = nullptr;
    QLabel* m_noSubmitter = nullptr;
    QListWidget* m_submitterLines = nullptr;
};

} // namespace kinscope
