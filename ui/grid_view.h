#pragma once

// The individual grid's widget: a table view over IndividualGrid as a PersonFilter shows it. Its
// signals name the person of a row, never the row, and showPerson() finds the row a person is
// in: the view is where persons and rows meet. Rows are the grid's (row 0 the header); lengths are
// in twips, 1/1440 inch, converted through the screen's logical DPI.

#include "grid/individual_grid.h"
#include "grid/person_filter.h"

#include <QTableView>

#include <array>
#include <cstdint>
#include <functional>

namespace kinscope {

// Which scroll bars the grid offers: while a mouse button is held on it, only the vertical one.
enum class ScrollBars : std::uint8_t
{
    VerticalOnly,
    Both
};

class GridView : public QTableView
{
    Q_OBJECT

public:
    GridView(IndividualGrid& grid, PersonFilter& filter, QWidget* parent = nullptr);

    // What the ID # cell shows of a person's research (ResearchMark bits), from the log's
    // marks held in memory.
    using ResearchMarksOf = std::function<std::uint8_t(int person)>;
    void setResearchMarks(ResearchMarksOf marks);

    // The highlighted row as the view shows it, 1 the first; 0 when none.
    int currentRow() const;
    int currentPerson() const;
    int topRow() const;
    void setTopRow(int row);
    int columnWidthTwips(int col) const;
    void setColumnWidthTwips(int col, int twips);
    // A column the user has not sized is as wide as its content needs (the text of a sample of
    // rows, the largest ID #, a full date, its header) and never narrower than its default; no
    // wider than a third of the grid unless the grid has room to spare. Dragging a column's
    // border makes its width the user's.
    void setDefaultWidth(int col, int twips);
    bool isUserSized(int col) const { return !m_automatic.at(static_cast<std::size_t>(col)); }
    // The pixels a cell needs to show text whole, in the grid's font.
    int cellWidthFor(const QString& text) const;
    // Highlights the person's row as a whole row and brings it into view; 0 highlights none.
    void showPerson(int person);
    // False hides the highlight, as while a mouse button is held on the grid.
    void setHighLight(bool on);
    void setScrollBars(ScrollBars bars);
    // Text size in points with the row height that goes with it, in twips.
    void setTextSize(double points, int rowHeightTwips);
    double textSize() const;

    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;
    int pixelsToTwipsX(int pixels) const;
    int pixelsToTwipsY(int pixels) const;

signals:
    // The highlight moved to another person's row, by mouse or key.
    void personEntered(int person);
    // A mouse button went down on the data rows.
    void rowPressed(Qt::MouseButton button);
    // A mouse button went up with the highlight on person's row, in column (-1 outside the
    // columns), with the modifiers of that release.
    void rowReleased(int person, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                     int column);
    // A click on the header row that did not resize a column, x from the grid's left edge.
    void headerClicked(int col, int xTwips);
    // A double-click with the left button, with the modifiers the double-click carried.
    void personDoubleClicked(int person, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int rowAt(QPoint viewportPos) const;
    // Measures what each column's text needs; shareWidth() then gives the columns the program
    // sizes their widths within the grid's.
    void fitColumns();
    void shareWidth();
    bool onDivider(int x) const;

    const IndividualGrid& m_grid;
    const PersonFilter& m_filter;
    ResearchMarksOf m_researchMarks;
    bool m_headerResized = false;
    int m_headerPressX = -1;
    bool m_fitting = false; // widths set by the program, not dragged
    std::array<bool, IndividualGrid::kCols> m_automatic{};
    std::array<int, IndividualGrid::kCols> m_defaultTwips{};
    std::array<int, IndividualGrid::kCols> m_contentWidth{}; // pixels
};

} // namespace kinscope
