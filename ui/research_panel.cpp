/*
 * A dock showing, for one person, a row per research resource from the log, kept in step with the
 * search controller's selected resource. showPerson and the log's personChanged signal both lead
 * to refresh, which rebuilds the heading and the rows and then makes the controller's current
 * resource the table's current row. A click hands a row's resource to the controller and a
 * double-click reruns its last search. Fit changes from the controller regrey rows through the
 * delegate.
 */
#include "ui/research_panel.h"

#include "grid/individual_grid.h"
#include "research/research_log.h"
#include "shell/qt_ownership.h"
#include "shell/search_controller.h"
#include "shell/search_log.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace kinscope {
namespace {

// Notes and citations hold text from web pages: their tool tips show it as written. A row whose
// resource cannot hold the person is greyed.
class PlainTipDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base fills the option first; only the text colour is then replaced, with the disabled
    // text colour, for rows whose FitRole is CannotHold. A row without a FitRole keeps its normal
    // colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant fit = index.data(ResearchPanelModel::FitRole);
        if (fit.isValid() && fit.toInt() == static_cast<int>(Fit::CannotHold))
            option->palette.setColor(QPalette::Text,
                                     option->palette.color(QPalette::Disabled, QPalette::Text));
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::ToolTipRole).toString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text), view,
                               option.rect);
        return true;
    }
};

} // namespace

ResearchPanel::ResearchPanel(ResearchLog& log, SearchController& search, const IndividualGrid& grid,
                             const QList<QAction*>& actions, QWidget* parent)
    : QDockWidget(u"Research"_qs, parent), m_log(log), m_search(search), m_grid(grid)
{
    setObjectName(u"dockResearch"_qs);
    auto* body = makeChild<QWidget>(this);
    auto* layout = makeChild<QVBoxLayout>(body);
    layout->setContentsMargins(2, 2, 2, 2);
    m_heading = makeChild<QLabel>(body);
    m_heading->setObjectName(u"lblResearchPerson"_qs);
    m_heading->setTextFormat(Qt::PlainText); // a name from the file
    layout->addWidget(m_heading);
    auto* tools = makeChild<QToolBar>(body);
    tools->setObjectName(u"tbResearch"_qs);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions(actions);
    layout->addWidget(tools);
    m_table = makeChild<QTableView>(body);
    m_table->setObjectName(u"tblResearch"_qs);
    m_table->setModel(&m_model);
    m_table->setItemDelegate(makeChild<PlainTipDelegate>(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);
    setWidget(body);

    // Changes to other people's logs are ignored; only the person shown is read again.
    connect(&log, &ResearchLog::personChanged, this, [this](int person) {
        if (person == m_person)
            refresh();
    });
    connect(&search, &SearchController::resourceSelected, this,
            &ResearchPanel::showSelectedResource);
    // Fits are set before the current row is chosen, so the greying already matches the new fit.
    connect(&search, &SearchController::fitChanged, this, [this] {
        m_model.setFits(m_search.fits());
        showSelectedResource();
    });
    // Read once here so the first refresh already greys rows the current fit cannot hold.
    m_model.setFits(m_search.fits());
    // A click chooses the resource the outcome commands act on; a double-click searches it.
    connect(m_table, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        m_search.selectResource(index.data(ResearchPanelModel::ResourceRole).toInt());
    });
    connect(m_table, &QAbstractItemView::doubleClicked, this, &ResearchPanel::onActivated);
    // A hidden panel reads nothing; it catches up when shown.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            refresh();
    });
    refresh();
}

void ResearchPanel::showPerson(int person, bool possiblyLiving)
{
    m_person = person;
    m_possiblyLiving = possiblyLiving;
    refresh();
}

void ResearchPanel::refresh()
{
    // A hidden panel that already has rows skips the read, while one still empty reads anyway. The
    // visibilityChanged handler catches it up when shown.
    if (isHidden() && m_model.rowCount() > 0)
        return;
    const bool individual = m_grid.isIndividual(m_person);
    // Anyone who is not an individual in the grid gets an empty heading, and the log is asked for
    // person 0.
    QString heading =
        individual ? toUnicode(m_grid.personCell(m_person, Column::FullName)) : QString();
    if (individual && m_possiblyLiving)
        heading += u" (possibly living)"_qs;
    m_heading->setText(heading);
    m_model.setRows(m_log.panel(individual ? m_person : 0));
    showSelectedResource();
}

void ResearchPanel::showSelectedResource()
{
    const int row = m_model.rowOf(m_search.selection().CurrentResourceCode);
    // A resource with no row here leaves the table's current row as it is.
    if (row < 0)
        return;
    const QModelIndex index = m_model.index(row, 0);
    if (m_table->currentIndex().row() != row)
        m_table->setCurrentIndex(index);
    m_table->scrollTo(index);
}

void ResearchPanel::onActivated(const QModelIndex& index)
{
    const int code = index.data(ResearchPanelModel::ResourceRole).toInt();
    // at throws for a row outside the model's rows, so the index must come from this model's
    // table.
    const PanelRow& row = m_model.rows().at(static_cast<std::size_t>(index.row()));
    // kindToRerun picks the kind from the row's last search; when it gives nothing, the
    // double-click does nothing.
    if (const std::optional<SearchKind> kind = kindToRerun(code, row.lastKind))
        m_search.searchOn(code, *kind);
}

} // namespace kinscope
