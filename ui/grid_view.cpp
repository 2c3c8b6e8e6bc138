#include "ui/grid_view.h"

#include "grid/individual_grid.h"
#include "research/research_marks.h"
#include "shell/qt_ownership.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

namespace kinscope {
namespace {

constexpr double kTwipsPerInch = 1440.0;

// A name tag, or an individual's ordinance update, shows as a bright green ID # cell.
constexpr QColor kMarkColour(0, 255, 0);

// Research marks: a small corner of the ID # cell, so that the column keeps its width and the
// number stays readable. Revisit outranks Found, which outranks a search alone.
constexpr QColor kRevisitColour(230, 120, 0);
constexpr QColor kFoundColour(0, 120, 215);
constexpr QColor kSearchedColour(128, 128, 128);
constexpr int kMarkCornerPixels = 7;

// Column 0 is the grid's fixed column: it looks like the header, as row numbers do.
class FixedColumnDelegate : public QStyledItemDelegate
{
public:
    FixedColumnDelegate(const GridView::ResearchMarksOf& researchMarks, QObject* parent)
        : QStyledItemDelegate(parent), m_researchMarks(researchMarks)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const std::uint8_t marks =
            m_researchMarks ? m_researchMarks(index.data(IndividualGrid::PersonRole).toInt()) : 0;
        if (marks == 0)
            return;
        const QColor colour = (marks & MarkRevisit) ? kRevisitColour
                              : (marks & MarkFound) ? kFoundColour
                                                    : kSearchedColour;
        const QRect cell = option.rect;
        const QPoint corner[] = {cell.topLeft(), cell.topLeft() + QPoint(kMarkCornerPixels, 0),
                                 cell.topLeft() + QPoint(0, kMarkCornerPixels)};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPolygon(corner, 3);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The highlight does not cover the mark, so a toggle shows on the row it was made on.
        if (index.data(IndividualGrid::MarkedRole).toBool()) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = kMarkColour;
        } else if (!(option->state & QStyle::State_Selected)) {
            option->backgroundBrush = option->palette.midlight();
        }
    }

private:
    const GridView::ResearchMarksOf& m_researchMarks;
};

} // namespace

GridView::GridView(IndividualGrid& grid, PersonFilter& filter, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_filter(filter)
{
    setObjectName(u"IndividualGrid"_qs);
    setModel(&filter);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // The header leaves room for the sort arrow from the start, so the arrow that a sort shows
    // never squeezes a column's title.
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        m_headerResized = true;
        if (!m_fitting && col >= 0 && col < static_cast<int>(m_automatic.size()))
            m_automatic[static_cast<std::size_t>(col)] = false;
    });
    // Rows of another file may need a wider ID # column.
    connect(&grid, &QAbstractItemModel::modelReset, this, &GridView::fitColumns);
    setItemDelegateForColumn(columnIndex(Column::Id),
                             makeChild<FixedColumnDelegate>(m_researchMarks, this));
    QFont face(u"Times New Roman"_qs);
    face.setStyleHint(QFont::Serif);
    setFont(face);
}

int GridView::twipsToPixelsX(int twips) const
{
    return qRound(twips * logicalDpiX() / kTwipsPerInch);
}

int GridView::twipsToPixelsY(int twips) const
{
    return qRound(twips * logicalDpiY() / kTwipsPerInch);
}

int GridView::pixelsToTwipsX(int pixels) const
{
    return qRound(pixels * kTwipsPerInch / logicalDpiX());
}

int GridView::pixelsToTwipsY(int pixels) const
{
    return qRound(pixels * kTwipsPerInch / logicalDpiY());
}

int GridView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int GridView::currentPerson() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_filter.personAt(current.row()) : 0;
}

void GridView::setResearchMarks(ResearchMarksOf marks)
{
    m_researchMarks = std::move(marks);
    viewport()->update();
}

int GridView::topRow() const
{
    return rowAt(QPoint(0, 0));
}

void GridView::setTopRow(int row)
{
    verticalScrollBar()->setValue(row - 1);
}

int GridView::columnWidthTwips(int col) const
{
    return pixelsToTwipsX(columnWidth(col));
}

void GridView::setColumnWidthTwips(int col, int twips)
{
    const QScopedValueRollback fitting(m_fitting, true);
    setColumnWidth(col, twipsToPixelsX(twips));
}

void GridView::setDefaultWidth(int col, int twips)
{
    const auto c = static_cast<std::size_t>(col);
    m_automatic.at(c) = true;
    m_defaultTwips.at(c) = twips;
    fitColumns();
}

int GridView::cellWidthFor(const QString& text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, this);
    return size.width() + (showGrid() ? 1 : 0);
}

void GridView::fitColumns()
{
    const QScopedValueRollback fitting(m_fitting, true);
    // The widest day, month and year of a date: every month with a two-digit day.
    int dateWidth = 0;
    for (const char16_t* month : {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug",
                                  u"Sep", u"Oct", u"Nov", u"Dec"})
        dateWidth =
            std::max(dateWidth, cellWidthFor(u"28 "_qs + QString::fromUtf16(month) + u" 1888"_qs));
    const int rows = model()->rowCount();
    const QString largestId = rows > 0 ? model()->index(rows - 1, 0).data().toString() : QString();
    // A large file is measured on rows spread over it: the widest of a few thousand names is
    // as wide as a column needs to be, and measuring every row of 500,000 would hold up the
    // window.
    constexpr int kSampleRows = 2000;
    const int step = std::max(1, rows / kSampleRows);
    const QFontMetrics metrics(font());
    for (int col = 0; col < static_cast<int>(m_automatic.size()); ++col) {
        const auto c = static_cast<std::size_t>(col);
        int width =
            std::max(twipsToPixelsX(m_defaultTwips[c]), horizontalHeader()->sectionSizeHint(col));
        const auto column = Column(col);
        if (column == Column::Id)
            width = std::max(width, cellWidthFor(largestId));
        if (column == Column::BirthDate || column == Column::MarriageDate)
            width = std::max(width, dateWidth);
        // The style measures the widest text once; the font alone finds which that is.
        QString widest;
        int widestAdvance = 0;
        for (int row = 0; row < rows; row += step) {
            const QString text = model()->index(row, col).data().toString();
            const int advance = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
            if (advance > widestAdvance) {
                widestAdvance = advance;
                widest = text;
            }
        }
        m_contentWidth[c] = widest.isEmpty() ? width : std::max(width, cellWidthFor(widest));
    }
    shareWidth();
}

void GridView::shareWidth()
{
    const QScopedValueRollback fitting(m_fitting, true);
    // No column the program sizes takes more than a third of the grid at first; what is left of
    // the grid's width then goes to the columns that still cut their text, shared by need.
    const int cap = std::max(viewport()->width() / 3, 1);
    std::array<int, IndividualGrid::kCols> widths{};
    int used = 0;
    int unmet = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const int col = static_cast<int>(c);
        widths[c] = m_automatic[c] ? std::min(m_contentWidth[c],
                                              std::max(cap, twipsToPixelsX(m_defaultTwips[c])))
                                   : columnWidth(col);
        used += widths[c];
        if (m_automatic[c])
            unmet += m_contentWidth[c] - widths[c];
    }
    const int spare = viewport()->width() - used;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (!m_automatic[c])
            continue;
        const int need = m_contentWidth[c] - widths[c];
        if (need > 0 && spare > 0)
            widths[c] +=
                unmet <= spare ? need : static_cast<int>(static_cast<qint64>(need) * spare / unmet);
        setColumnWidth(static_cast<int>(c), widths[c]);
    }
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    shareWidth();
}

bool GridView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    // A cell too narrow for its text shows the whole text as its tool tip.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data().toString() : QString();
    if (text.isEmpty() || cellWidthFor(text) <= columnWidth(index.column())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The text comes from the file: escaped and kept on one line, never read as markup.
    QToolTip::showText(help->globalPos(),
                       u"<p style='white-space:pre'>"_qs + text.toHtmlEscaped() + u"</p>"_qs,
                       viewport(), visualRect(index));
    return true;
}

void GridView::showPerson(int person)
{
    const int row = m_filter.rowOf(person);
    if (row < 0) {
        clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void GridView::setHighLight(bool on)
{
    QPalette colours = palette();
    const QPalette standard = style()->standardPalette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight,
                         on ? standard.color(group, QPalette::Highlight)
                            : standard.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         on ? standard.color(group, QPalette::HighlightedText)
                            : standard.color(group, QPalette::Text));
    }
    setPalette(colours);
}

void GridView::setScrollBars(ScrollBars bars)
{
    setHorizontalScrollBarPolicy(bars == ScrollBars::Both ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
}

void GridView::setTextSize(double points, int rowHeightTwips)
{
    QFont face = font();
    face.setPointSizeF(points);
    setFont(face);
    horizontalHeader()->setFont(face);
    // The header would keep rows at least as tall as its own font wants; the size table rules.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(twipsToPixelsY(rowHeightTwips));
    horizontalHeader()->setFixedHeight(twipsToPixelsY(rowHeightTwips));
    fitColumns();
}

double GridView::textSize() const
{
    return font().pointSizeF();
}

int GridView::rowAt(QPoint viewportPos) const
{
    const int row = QTableView::rowAt(viewportPos.y());
    return row < 0 ? 0 : row + 1;
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != horizontalHeader()->viewport())
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_headerResized = false;
        const int x = mouse->position().toPoint().x();
        m_headerPressX = mouse->button() == Qt::LeftButton && !onDivider(x) ? x : -1;
    } else if (event->type() == QEvent::MouseButtonRelease && m_headerPressX >= 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = mouse->position().toPoint().x();
        const int col = horizontalHeader()->logicalIndexAt(x);
        const bool inside =
            horizontalHeader()->viewport()->rect().contains(mouse->position().toPoint());
        m_headerPressX = -1;
        // Dragging a column border resizes the column; only a plain click sorts.
        if (!m_headerResized && inside && col >= 0)
            emit headerClicked(col, pixelsToTwipsX(x + horizontalHeader()->geometry().left()));
    }
    return QTableView::eventFilter(watched, event);
}

bool GridView::onDivider(int x) const
{
    // Where the header offers to resize a column: a click there must not also sort.
    const QHeaderView* header = horizontalHeader();
    const int col = header->logicalIndexAt(x);
    if (col < 0)
        return true;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    const int left = header->sectionViewportPosition(col);
    const int right = left + header->sectionSize(col);
    return (x - left < grip && header->visualIndex(col) > 0) || right - x <= grip;
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    emit rowPressed(event->button());
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    emit rowReleased(currentPerson(), event->button(), event->modifiers(),
                     columnAt(event->position().toPoint().x()));
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit personDoubleClicked(currentPerson(), event->modifiers());
}

void GridView::wheelEvent(QWheelEvent* event)
{
    // One row per notch, whatever the notch's size: a fine-stepped wheel moves no faster.
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    const int top = topRow();
    const int lastRow = model()->rowCount();
    setTopRow(delta > 0 ? std::max(top - 1, 1) : std::min(top + 1, lastRow));
    event->accept();
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Rows are highlighted whole, so Home and End go to the first and the last person rather
    // than along the row; no key reaches the trailing row.
    const int lastRow = model()->rowCount() - (m_grid.tables() ? 2 : 1);
    const int column = std::max(currentIndex().column(), 0);
    if (action == MoveHome)
        return model()->index(0, column);
    if (action == MoveEnd)
        return model()->index(lastRow, column);
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    return next.row() > lastRow ? model()->index(lastRow, next.column()) : next;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current.row() != previous.row())
        emit personEntered(m_filter.personAt(current.row()));
}

} // namespace kinscope
