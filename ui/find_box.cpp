/*
 * Runs the find window: a text field, Find Next, Find Previous and Close. Each find button emits
 * findRequested with the text and a direction, unless the field is empty; Close rejects the
 * dialog. showWithText refills the field, selects it and brings the box to the front.
 */
#include "ui/find_box.h"

#include "shell/qt_ownership.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinscope {

FindBox::FindBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frmFind"_qs);
    setWindowTitle(u"Find"_qs);
    auto* layout = makeChild<QVBoxLayout>(this);
    auto* label = makeChild<QLabel>(u"Find the next person whose name contains:"_qs, this);
    m_text = makeChild<QLineEdit>(this);
    m_text->setObjectName(u"txtFind"_qs);
    label->setBuddy(m_text);
    auto* buttons = makeChild<QDialogButtonBox>(Qt::Horizontal, this);
    QPushButton* next = buttons->addButton(u"Find &Next"_qs, QDialogButtonBox::ActionRole);
    next->setObjectName(u"cmdFindNext"_qs);
    // Enter presses the default button, and the box stays open for the next Enter.
    next->setDefault(true);
    QPushButton* previous = buttons->addButton(u"Find &Previous"_qs, QDialogButtonBox::ActionRole);
    previous->setObjectName(u"cmdFindPrevious"_qs);
    // Close takes the reject role, so it emits rejected, which is wired to reject().
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(label);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FindBox::showWithText(const QString& text)
{
    m_text->setText(text);
    m_text->selectAll();
    m_text->setFocus();
    // show() leaves the box non-modal; raise and activateWindow bring an already open box to the
    // front with focus.
    show();
    raise();
    activateWindow();
}

void FindBox::find(bool backwards)
{
    // An empty field emits nothing, so no search runs for empty text.
    if (m_text->text().isEmpty())
        return;
    emit findRequested(m_text->text(), backwards);
}

} // namespace kinscope
