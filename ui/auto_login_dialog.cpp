/*
 * Edits the stored sign-on details. The fields are filled once from SignOn::loadLoginDetails when
 * the dialog is built. OK accepts the dialog, then saves through saveLoginDetails; a keyring
 * problem is written into the dialog and also shown as a warning through Prompts. Login Now closes
 * the dialog and hands the typed name and password to SignOn::loginNow. updateLoginNow runs on
 * every edit and keeps Login Now enabled only while both fields hold text. A label names the
 * sign-on origin and flags it when isFamilySearchHost rejects it.
 */
#include "ui/auto_login_dialog.h"

#include "shell/qt_ownership.h"
#include "shell/web_hosts.h"
#include "ui/window_title.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinscope {

namespace {

// Returns the same pointer after naming it, so a widget can be made and named in one expression
// inside the initializer list.
template <typename Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// The dialog keeps references to signOn and prompts, so both must outlive it.
AutoLoginDialog::AutoLoginDialog(SignOn& signOn, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_signOn(signOn),
      m_prompts(prompts),
      m_enable(named(makeChild<QCheckBox>(u"Enable FamilySearch.org Auto Login"_qs, this),
                     u"chkEnableAutoLogin"_qs)),
      m_signOnAtStart(named(makeChild<QCheckBox>(u"Open the sign-on page at start-up"_qs, this),
                            u"chkSignOnAtStart"_qs)),
      m_userName(named(makeChild<QLineEdit>(this), u"txtUserName"_qs)),
      m_password(named(makeChild<QLineEdit>(this), u"txtPassword"_qs)),
      m_keyring(named(makeChild<QLabel>(this), u"lblKeyring"_qs)),
      m_host(named(makeChild<QLabel>(this), u"lblHost"_qs)),
      m_loginNow(named(makeChild<QPushButton>(u"Login Now"_qs, this), u"AutoLoginButton"_qs))
{
    setObjectName(u"dlgAutoLogin"_qs);
    setWindowTitle(u"FamilySearch Auto Login Settings"_qs);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(u"lineedit-password-character: 42"_qs); // '*'
    m_keyring->setWordWrap(true);
    m_keyring->setTextFormat(Qt::PlainText); // the keyring's own words

    // Where the password goes, before the user stores it or signs on.
    const QUrl origin = m_signOn.origin();
    m_host->setTextFormat(Qt::PlainText);
    // The marker is added only when the origin fails isFamilySearchHost; otherwise the text ends
    // with the origin.
    m_host->setText(u"Signs on at "_qs + originText(origin) +
                    (isFamilySearchHost(origin) ? QString() : u" (not familysearch.org)"_qs));

    auto* fields = makeChild<QFormLayout>();
    fields->addRow(named(makeChild<QLabel>(u"User Name:"_qs, this), u"lblLoginTitle"_qs),
                   m_userName);
    fields->addRow(named(makeChild<QLabel>(u"Password:"_qs, this), u"lblPassword"_qs), m_password);
    auto* ok = named(makeChild<QPushButton>(u"OK"_qs, this), u"OKButton"_qs);
    auto* cancel = named(makeChild<QPushButton>(u"Cancel"_qs, this), u"CancelButton"_qs);
    ok->setDefault(true);
    auto* buttons = makeChild<QHBoxLayout>();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_loginNow);
    auto* layout = makeChild<QVBoxLayout>(this);
    layout->addWidget(m_signOnAtStart);
    layout->addWidget(m_enable);
    layout->addWidget(m_host);
    layout->addLayout(fields);
    layout->addWidget(m_keyring);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized; it grows when the keyring label
    // becomes visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    makeRoomForTitle(*layout, windowTitle());

    const SignOn::StoredLogin stored = m_signOn.loadLoginDetails();
    m_enable->setChecked(stored.details.autoLogin);
    m_signOnAtStart->setChecked(stored.details.signOnAtStart);
    m_userName->setText(stored.details.userName);
    m_password->setText(stored.details.password);
    // With no problem reported, the label is empty and hidden, so it takes no room.
    m_keyring->setText(stored.keyringProblem.value_or(QString()));
    m_keyring->setVisible(stored.keyringProblem.has_value());

    connect(ok, &QPushButton::clicked, this, &AutoLoginDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_loginNow, &QPushButton::clicked, this, &AutoLoginDialog::onLoginNow);
    connect(m_userName, &QLineEdit::textChanged, this, &AutoLoginDialog::updateLoginNow);
    connect(m_password, &QLineEdit::textChanged, this, &AutoLoginDialog::updateLoginNow);
    // The fields were filled before these connections existed, so no textChanged reached
    // updateLoginNow; this call sets the button's starting state.
    updateLoginNow();
}

LoginDetails AutoLoginDialog::details() const
{
    // The same field order the constructor reads back: autoLogin, userName, password,
    // signOnAtStart.
    return {m_enable->isChecked(), m_userName->text(), m_password->text(),
            m_signOnAtStart->isChecked()};
}

void AutoLoginDialog::onOk()
{
    // The dialog is kept, not deleted, so a keyring problem written here is still shown the next
    // time it opens.
    accept();
    if (const auto problem = m_signOn.saveLoginDetails(details())) {
        m_keyring->setText(*problem);
        m_keyring->setVisible(true);
        m_prompts.warn(windowTitle(), *problem);
    }
}

void AutoLoginDialog::onLoginNow()
{
    // The dialog leaves the screen first: the keystrokes go to the browser window
    const LoginDetails typed = details();
    // The typed values are read before reject() so the call gets exactly what was on screen.
    reject();
    m_signOn.loginNow(typed.userName, typed.password);
}

void AutoLoginDialog::updateLoginNow()
{
    // For example, a name with an empty password leaves Login Now disabled.
    m_loginNow->setEnabled(!m_userName->text().isEmpty() && !m_password->text().isEmpty());
}

} // namespace kinscope
