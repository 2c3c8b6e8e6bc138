#pragma once

// dlgAutoLogin: the FamilySearch user name and password, whether to open the sign-on page at
// start-up, and whether to sign on there.

#include "shell/prompts.h"
#include "shell/sign_on.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kinscope {

class AutoLoginDialog : public QDialog
{
    Q_OBJECT

public:
    // Fills the fields from the stored details once; later openings show them as left.
    AutoLoginDialog(SignOn& signOn, Prompts& prompts, QWidget* parent);

    LoginDetails details() const;

private:
    void onOk();
    void onLoginNow();
    void updateLoginNow();

    SignOn& m_signOn;
    Prompts& m_prompts;
    QCheckBox* m_enable;
    QCheckBox* m_signOnAtStart;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QLabel* m_keyring;
    QLabel* m_host;
    QPushButton* m_loginNow;
};

} // namespace kinscope
