#pragma once

// The individual grid's widget: a table view over IndividualGrid that offers the operations and
// events the program's grid logic was written against. Rows and columns are the grid's (row 0
// the header); lengths are in twips, 1/1440 inch, converted through the screen's logical DPI.

#include <QTableView>

#include <array>

namespace kinscope {

class IndividualGrid;

class GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(IndividualGrid& grid, QWidget* parent = nullptr);

    int Row() const;
    int TopRow() const;
    void setTopRow(int row);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // A column the user has not sized is as wide as its content needs and never narrower than
    // its default: the largest ID #, a full date, its header. Dragging a column's border makes
    // its width the user's.
    void setDefaultWidth(int col, int twips);
    bool isUserSized(int col) const { return !m_automatic.at(static_cast<std::size_t>(col)); }
    // The pixels a cell needs to show text whole, in the grid's font.
    int cellWidthFor(const QString& text) const;
    // Highlights the row as a whole row and brings it into view.
    void selectRow(int row);
    // False hides the highlight, as while a mouse button is held on the grid.
    void setHighLight(bool on);
    // 2 vertical only, 3 both.
    void setScrollBars(int bars);
    // Text size in points with the row height that goes with it, in twips.
    void setTextSize(double points, int rowHeightTwips);
    double textSize() const;

    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;
    int pixelsToTwipsX(int pixels) const;
    int pixelsToTwipsY(int pixels) const;

signals:
    // The highlighted row changed, by mouse or key.
    void rowEntered(int row);
    // A click on a data row: button 1 left, 2 right, 4 middle; mask 1 Shift, 2 Ctrl, 4 Alt;
    // x and y from the grid's top left corner.
    void rowPressed(int row, int button, int mask, int xTwips, int yTwips);
    void rowReleased(int row, int button, int mask, int xTwips, int yTwips);
    // A click on the header row that did not resize a column.
    void headerClicked(int col, int xTwips);
    void rowDoubleClicked(int row);
    void modifierKeyDown(int mask);
    void modifierKeyUp(int mask);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QPoint toGrid(QPoint viewportPos) const;
    int rowAt(QPoint viewportPos) const;
    void fitColumns();

    const IndividualGrid& m_grid;
    bool m_headerResized = false;
    int m_headerPressX = -1;
    bool m_fitting = false; // widths set by the program, not dragged
    std::array<bool, 8> m_automatic{};
    std::array<int, 8> m_defaultTwips{};
};

// Modifier keys as a mask: 1 Shift, 2 Ctrl, 4 Alt.
int modifierMask(Qt::KeyboardModifiers modifiers);

} // namespace kinscope
