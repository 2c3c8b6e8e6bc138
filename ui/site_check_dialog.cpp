/*
 * Reports a SiteCheck run in a table with one row per probe and a summary line. start fills the
 * rows and hands the probes to the check. The check's checking, checked and finished signals then
 * mark a row in progress, record its outcome, list entries needing an edit and write the summary.
 * Closing the dialog in any way stops the check.
 */
#include "ui/site_check_dialog.h"

#include "shell/qt_ownership.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kinscope {

namespace {

// Column indexes, in the order of the table's header labels.
enum Column
{
    ResourceColumn,
    OutcomeColumn,
    EntryColumn,
};

QString resourceName(int code)
{
    const SearchResource* resource = resourceByCode(code);
    // A code with no resource shows as its number, so code 42 shows as "42".
    return resource ? toUnicode(resource->comboText) : QString::number(code);
}

QTableWidgetItem* cell(const QString& text)
{
    // Plain text whatever it holds: an item never reads markup
    auto* item = makeChild<QTableWidgetItem>(text);
    // Enabled and selectable but not editable, so cells can be copied from but never typed into.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

SiteCheckDialog::SiteCheckDialog(Browser& browser, SiteCheck::Timing timing, QString userFile,
                                 QWidget* parent)
    : QDialog(parent), m_check(browser, timing), m_userFile(std::move(userFile)),
      m_table(makeChild<QTableWidget>(0, 3, this)), m_summary(makeChild<QLabel>(this)),
      m_stop(makeChild<QPushButton>(u"&Stop"_qs, this))
{
    setObjectName(u"frmSiteCheck"_qs);
    setWindowTitle(u"Check Sites"_qs);
    // Non-modal, so the main window stays usable while pages are checked.
    setModal(false);

    m_table->setObjectName(u"grdSites"_qs);
    m_table->setHorizontalHeaderLabels({u"Resource"_qs, u"Outcome"_qs, u"Entry"_qs});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summary->setObjectName(u"lblSummary"_qs);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_stop->setObjectName(u"cmdStop"_qs);
    // Neither button is an auto default, so Enter neither stops the check nor closes the report.
    m_stop->setAutoDefault(false);
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, &m_check, &SiteCheck::stop);
    auto* close = makeChild<QPushButton>(u"&Close"_qs, this);
    close->setObjectName(u"cmdClose"_qs);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Created without a parent; addLayout below gives it one.
    auto* buttons = makeChild<QHBoxLayout>();
    buttons->addStretch();
    buttons->addWidget(m_stop);
    buttons->addWidget(close);
    auto* layout = makeChild<QVBoxLayout>(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(&m_check, &SiteCheck::checking, this, &SiteCheckDialog::onChecking);
    connect(&m_check, &SiteCheck::checked, this, &SiteCheckDialog::onChecked);
    connect(&m_check, &SiteCheck::finished, this, &SiteCheckDialog::onFinished);
}

void SiteCheckDialog::start(std::vector<SiteProbe> probes)
{
    m_check.stop();
    m_needEdit.clear();
    m_done = 0;
    m_table->setRowCount(static_cast<int>(probes.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const SiteProbe& probe = probes[static_cast<std::size_t>(row)];
        m_table->setItem(row, ResourceColumn, cell(resourceName(probe.code)));
        m_table->setItem(row, OutcomeColumn, cell({}));
        m_table->setItem(row, EntryColumn, cell(probe.entry));
    }
    // Sized after the names are in, so the column fits the longest; Entry stretches over the rest.
    m_table->resizeColumnToContents(ResourceColumn);
    m_stop->setEnabled(true);
    m_check.start(std::move(probes));
}

void SiteCheckDialog::done(int result)
{
    // No page opens for a report nobody sees
    m_check.stop();
    QDialog::done(result);
}

void SiteCheckDialog::onChecking(int index)
{
    // The index is 0-based and the summary counts from 1, so index 2 of 5 rows reads "Checking
    // page 3 of 5".
    setOutcomeText(index, u"checking\u2026"_qs);
    m_table->scrollToItem(m_table->item(index, OutcomeColumn));
    m_summary->setText(
        u"Checking page %1 of %2, one at a time with a pause between them."_qs.arg(index + 1).arg(
            m_table->rowCount()));
}

void SiteCheckDialog::onChecked(int index, SiteOutcome outcome)
{
    ++m_done;
    setOutcomeText(index, outcomeText(outcome));
    if (needsEdit(outcome))
        m_needEdit << m_check.probes()[static_cast<std::size_t>(index)].entry;
}

void SiteCheckDialog::onFinished(bool stopped)
{
    m_stop->setEnabled(false);
    // Rows at or past the count of checked pages are blanked, which clears a "checking…" left on a
    // row when a stop ends the run early.
    for (int row = m_done; row < m_table->rowCount(); ++row)
        setOutcomeText(row, {});
    // With no user file path, the summary names current-sites.txt.
    const QString file = m_userFile.isEmpty() ? u"current-sites.txt"_qs : m_userFile;
    QString summary =
        stopped ? u"Stopped after %1 of %2 pages. "_qs.arg(m_done).arg(m_table->rowCount())
                : QString();
    if (m_needEdit.isEmpty())
        summary += u"No entry checked would need an edit in %1."_qs.arg(file);
    else
        summary +=
            u"These entries would need an edit in %1: %2."_qs.arg(file, m_needEdit.join(u", "_qs));
    m_summary->setText(summary);
}

void SiteCheckDialog::setOutcomeText(int index, const QString& text)
{
    // item gives null for an index outside the table, and such an index is then ignored.
    if (QTableWidgetItem* item = m_table->item(index, OutcomeColumn))
        item->setText(text);
}

} // namespace kinscope
