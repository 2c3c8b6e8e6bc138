#include "ui/window_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace kinscope {

int widthForTitle(const QString& title)
{
    // Title bars use a font of their own, often bold and a point larger than the windows'.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    const QFontMetrics metrics(font);
    // An icon and three buttons, each about a title bar high, with the bar's margins.
    const int buttons = 5 * metrics.height();
    return metrics.horizontalAdvance(title) + buttons;
}

void makeRoomForTitle(QLayout& layout, const QString& title)
{
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the layout owns its items
    auto* room = new QSpacerItem(widthForTitle(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(&layout))
        grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout.addItem(room);
}

void makeRoomForTitle(QMessageBox& box)
{
    // A message box sizes itself to its text alone; its grid takes a row as wide as the title.
    if (QLayout* layout = box.layout())
        makeRoomForTitle(*layout, box.windowTitle());
}

} // namespace kinscope
