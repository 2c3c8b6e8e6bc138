#pragma once

// The tool bar's buttons in order, and their pictures.

#include <QIcon>
#include <QString>

#include <vector>

namespace kinscope {

struct ToolbarButton
{
    enum Kind
    {
        Button,
        Separator,
        Placeholder
    };
    Kind kind = Button;
    QString key;   // what the button is found by, also its objectName
    int image = 0; // 1-based picture number
    QString toolTip;
};

// The 23 entries of the tool bar, left to right.
const std::vector<ToolbarButton>& toolbarButtons();
// Picture 1 to 27 of the tool bar's image list, drawn for 16 by 16 pixels and sharp at any
// scale; a null icon for the numbers no button shows.
QIcon toolbarIcon(int image);

} // namespace kinscope
