/*
 * Builds the fixed-size about window: a large bold title, a hidden beta label, the version from
 * currentVersionText(), the static description, the web page text and two buttons. OK accepts the
 * dialog, and the system-info button runs the callback the caller passed in. The height is worked
 * out once, after every row is in the layout, from a width of five logical inches.
 */
#include "ui/about_dialog.h"

#include "shell/qt_ownership.h"
#include "shell/version_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinscope {

namespace {

// Makes a word-wrapping label owned by parent under the given object name; wrapping is what lets
// the description fold to the dialog's fixed width.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* widget = makeChild<QLabel>(text, parent);
    widget->setObjectName(name);
    widget->setWordWrap(true);
    return widget;
}

} // namespace

// Static, so the text can be had without building a dialog.
QString AboutDialog::description()
{
    return u"Kinscope automates looking up the people of a family file on several key genealogy"
           u" web sites, among them FamilySearch, Ancestry, RootsWeb and Ellis Island, plus"
           u" others.  Simply highlight the name you would like to search for and then use the"
           u" toolbar to select the kind of lookup desired.  Kinscope needs an active Internet"
           u" connection, Qt 6 with its web engine (Qt WebEngine), and a desktop keyring such as"
           u" GNOME Keyring or KWallet to store the FamilySearch password."_qs;
}

AboutDialog::AboutDialog(const QString& webPage, std::function<void()> startSysInfo,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"frmAbout"_qs);
    setWindowTitle(u"About Kinscope"_qs);
    QLabel* title = label(u"lblTitle"_qs, u"Kinscope"_qs, this);
    QFont big = title->font();
    // Scales whatever size the label starts with; for example, 9 points becomes 14.4.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    QLabel* beta = label(u"lblBeta"_qs, u"Beta"_qs, this);
    // A hidden widget takes no room in the layout, so the beta row costs no height until it is
    // shown.
    beta->hide();
    QLabel* site = label(u"lblWebSite"_qs, webPage, this);
    site->setTextFormat(Qt::PlainText); // an address from the settings
    // Plain, selectable text: the address can be copied but is never a link.
    site->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = makeChild<QPushButton>(u"OK"_qs, this);
    ok->setObjectName(u"cmdOK"_qs);
    ok->setDefault(true);
    auto* sysInfo = makeChild<QPushButton>(u"&System Info..."_qs, this);
    sysInfo->setObjectName(u"cmdSysInfo"_qs);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The callback is moved into the connection and runs on every click; the dialog itself stays
    // open.
    connect(sysInfo, &QPushButton::clicked, this, std::move(startSysInfo));

    // Made without a parent; addLayout below makes it part of the dialog's layout.
    auto* buttons = makeChild<QHBoxLayout>();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    auto* layout = makeChild<QVBoxLayout>(this);
    layout->addWidget(title);
    layout->addWidget(label(u"lblVersion"_qs, u"Version "_qs + currentVersionText(), this));
    layout->addWidget(beta);
    layout->addWidget(label(u"lblDescription"_qs, description(), this));
    layout->addWidget(site);
    layout->addLayout(buttons);
    // Five inches wide, and as high as the description wrapped to that width: left to itself a
    // window takes the height of its size hint, which wraps the text to another width
    const int width = 5 * logicalDpiX();
    setFixedSize(width, heightForWidth(width));
}

} // namespace kinscope
