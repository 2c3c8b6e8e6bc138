#pragma once

// Tools > Check Sites: the report of the check as it goes, a row per page, and at the end the
// entries of the user's address file that would need an edit.

#include "shell/site_check.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kinscope {

class SiteCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // userFile is the path of the user's current-sites.txt, which the closing line names.
    SiteCheckDialog(Browser& browser, SiteCheck::Timing timing, QString userFile,
                    QWidget* parent = nullptr);

    // Lists probes and checks them; a check under way ends first.
    void start(std::vector<SiteProbe> probes);
    bool running() const { return m_check.running(); }

    // Close, Escape and the window's close button all end here.
    void done(int result) override;

private:
    void onChecking(int index);
    void onChecked(int index, SiteOutcome outcome);
    void onFinished(bool stopped);
    void setOutcomeText(int index, const QString& text);

    SiteCheck m_check;
    QString m_userFile;
    QTableWidget* m_table;
    QLabel* m_summary;
    QPushButton* m_stop;
    QStringList m_needEdit;
    int m_done = 0;
};

} // namespace kinscope
