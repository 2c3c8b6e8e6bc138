#include "ui/toolbar_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace kinscope {
namespace {

// A badge with a letter or two, for the pictures no standard icon fits.
QIcon badge(const QString& text, const QColor& colour)
{
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont face = painter.font();
    face.setPixelSize(text.size() > 1 ? 7 : 10);
    face.setBold(true);
    painter.setFont(face);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

QIcon standard(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

const std::vector<ToolbarButton>& toolbarButtons()
{
    using B = ToolbarButton;
    static const std::vector<ToolbarButton> buttons = {
        {B::Separator, {}, 0, {}},
        {B::Button, u"Open"_qs, 1, u"Open File"_qs},
        {B::Separator, {}, 0, {}},
        {B::Button, u"Find"_qs, 2, u"Find"_qs},
        {B::Button, u"Sort Ascending"_qs, 3, u"Sort Ascending"_qs},
        {B::Button, u"Sort Descending"_qs, 4, u"Sort Descending"_qs},
        {B::Separator, {}, 0, {}},
        {B::Button, u"Display Family Details"_qs, 23, u"Display Family Details"_qs},
        {B::Button, u"Toggle Name Tag"_qs, 24, u"Toggle Name Tag"_qs},
        {B::Separator, {}, 0, {}},
        {B::Button, u"Search Individual"_qs, 5, u"Search - Birth/Chr"_qs},
        {B::Button, u"Search Marriage"_qs, 6, u"Search - Marriage"_qs},
        {B::Button, u"Search Children"_qs, 9, u"Search - Children of this Couple"_qs},
        {B::Button, u"Search Any Event"_qs, 7, u"Search - Any Event"_qs},
        {B::Placeholder, {}, 0, {}},
        {B::Button, u"Search FamilySearch.org Any Event"_qs, 10,
         u"Search FamilySearch.org  - Any Event"_qs},
        {B::Button, u"Search Ancestry.com Any Event"_qs, 11, u"Search Ancestry.com - Any Event"_qs},
        {B::Button, u"Search RootsWeb.com Any Event"_qs, 12, u"Search RootsWeb.com - Any Event"_qs},
        {B::Button, u"Search USA Resources"_qs, 27, u"Search USA Resources"_qs},
        {B::Button, u"Search UK Resources"_qs, 16, u"Search UK Resources"_qs},
        {B::Button, u"Search Australian Resources"_qs, 17, u"Search Australian Resources"_qs},
        {B::Button, u"Search Family History Library Catalog"_qs, 15,
         u"Search Family History Library Catalog"_qs},
        {B::Button, u"Search the Internet using Google"_qs, 26,
         u"Search the Internet Using Selected Search Engine"_qs},
    };
    return buttons;
}

QIcon toolbarIcon(int image)
{
    const QColor search(0x2e, 0x6d, 0xb4);
    const QColor site(0x3a, 0x8a, 0x4f);
    const QColor region(0x8a, 0x5a, 0x2b);
    switch (image) {
    case 1:
        return standard(QStyle::SP_DialogOpenButton);
    case 2:
        return standard(QStyle::SP_FileDialogContentsView);
    case 3:
        return standard(QStyle::SP_ArrowUp);
    case 4:
        return standard(QStyle::SP_ArrowDown);
    case 5:
        return badge(u"B"_qs, search);
    case 6:
        return badge(u"M"_qs, search);
    case 7:
        return badge(u"A"_qs, search);
    case 9:
        return badge(u"C"_qs, search);
    case 10:
        return badge(u"F"_qs, site);
    case 11:
        return badge(u"A"_qs, site);
    case 12:
        return badge(u"R"_qs, site);
    case 14:
        return badge(u"D"_qs, search);
    case 15:
        return badge(u"LC"_qs, region);
    case 16:
        return badge(u"UK"_qs, region);
    case 17:
        return badge(u"AU"_qs, region);
    case 18:
        return badge(u"B1"_qs, region);
    case 19:
        return badge(u"B2"_qs, region);
    case 20:
        return badge(u"M1"_qs, region);
    case 21:
        return badge(u"M2"_qs, region);
    case 23:
        return standard(QStyle::SP_FileDialogInfoView);
    case 24:
        return badge(u"T"_qs, QColor(0x00, 0xa0, 0x00));
    case 26:
        return standard(QStyle::SP_DriveNetIcon);
    case 27:
        return badge(u"US"_qs, region);
    default:
        return {};
    }
}

} // namespace kinscope
