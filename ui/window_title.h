#pragma once

// Room for a window's title. The window manager draws the title in its own bar and cuts it
// where the window ends, so a small dialog with a long title ("Checking For Kinscope Web
// Update") loses its middle.

#include <QString>

class QLayout;
class QMessageBox;

namespace kinscope {

// The width that shows title whole: the title in a bold title-bar font, with room for the
// window's icon and its buttons.
int widthForTitle(const QString& title);
// A layout at least as wide as its window's title needs.
void makeRoomForTitle(QLayout& layout, const QString& title);
void makeRoomForTitle(QMessageBox& box);

} // namespace kinscope
