#pragma once

// The object names of the search commands' menu items and tool bar buttons, and the pictures
// the buttons show. The menus, tests and help find each item by these names; the search
// catalogue knows its commands by code, group and kind alone.

#include "search/search_menus.h"
#include "search/search_resources.h"

#include <QString>

namespace kinscope {

QString resourceItemName(int code);
QString groupMenuName(ResourceGroup group);
QString generalSearchItemName(GeneralSearch search);
// The double-click submenu's item at an index of doubleClickItems().
QString doubleClickItemName(std::size_t index);

// The controls a search slot drives: its Search menu item, its tool bar button (by the key the
// tool bar knows it by) and its double-click item.
struct SlotControls
{
    SearchKind kind;
    QStringView menuItem;
    QStringView toolbarKey;
    QStringView doubleClickItem;
};
std::span<const SlotControls, 4> slotControls();

// The tool bar picture (its 1-based number, see toolbarIcon) a search button shows.
int pictureNumber(ButtonPicture picture);

} // namespace kinscope
