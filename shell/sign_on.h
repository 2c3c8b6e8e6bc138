#pragma once

// Signing on to FamilySearch in Kinscope's browser window: opening the sign-on page, typing the
// stored user name and password into it, and keeping those credentials.

#include "shell/browser.h"
#include "shell/step_queue.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace kinscope {

class Prompts;
class SecretStore;
class SettingsStore;

// What dlgAutoLogin shows and stores.
struct LoginDetails
{
    bool autoLogin = false;
    QString userName;
    QString password;
    bool signOnAtStart = true;
};

// The pauses of the automatic sign-on: after the user name, and after the password is sent
// before the closing Enter.
struct SignOnPauses
{
    std::chrono::milliseconds afterUserName{300};
    std::chrono::milliseconds afterPassword{3000};
};

// The address of the sign-on page of a FamilySearch origin; used both to navigate and to
// recognise the page once loaded.
QUrl signOnAddress(const QUrl& origin);

// True while window shows, fully loaded, the sign-on page of exactly that origin (scheme, host
// and port): the only page that may receive the credentials.
bool showsSignOnPage(const BrowserWindow& window, const QUrl& origin);

class SignOn : public QObject
{
    Q_OBJECT

public:
    SignOn(SettingsStore& settings, SecretStore& secrets, Browser& browser, Prompts& prompts,
           SignOnPauses pauses = {}, QObject* parent = nullptr);

    // Opens the sign-on page in the browser window, creating the window when there is none, and
    // returns at once. Types nothing.
    void openSignOnPage();

    // Types the stored credentials into the sign-on page when automatic sign-on is enabled and
    // both are stored, once the page that is loading has arrived (within the page wait). Ends
    // silently at the first thing amiss.
    void signOnAutomatically();

    // Opens the sign-on page and, once it has loaded, types these credentials (dlgAutoLogin's
    // Login Now).
    void loginNow(const QString& userName, const QString& password);

    // Types user name, Tab, password, Enter, and after a pause Enter again, each batch only
    // while the browser window shows the sign-on page. Nothing is typed into an origin that is
    // not https (this machine excepted), and an origin outside familysearch.org is named to the
    // user, who must agree once before anything is typed into it. A sign-on under way ends
    // first.
    void typeCredentials(const QString& userName, const QString& password);

    struct StoredLogin
    {
        LoginDetails details;
        // Why the password could not be read, when it could not; the keyring works otherwise.
        std::optional<QString> keyringProblem;
        bool keyringAvailable = true;
    };
    StoredLogin loadLoginDetails();

    // Keeps the check box and the user name in the settings and the password in the keyring
    // only. Returns why the password was not kept, when it was not.
    std::optional<QString> saveLoginDetails(const LoginDetails& details);

    QUrl origin() const;

signals:
    // Follows every signOnAutomatically, loginNow and typeCredentials once: typed is true when
    // the credentials and the Enter after them went into the sign-on page.
    void signOnEnded(bool typed);

private:
    bool onSignOnPage(const BrowserWindow* window) const;
    bool originMayTakeCredentials();
    // Once the sign-on page has loaded, or at once when no page is loading, types the
    // credentials.
    void typeWhenLoaded(const QString& userName, const QString& password);
    // The page's focus, then the keys sent by send, then the page's word that it has them; only
    // into the sign-on page shown in window.
    void addKeys(const BrowserWindow* window, std::function<bool(BrowserWindow&)> send,
                 bool onlyIfStillThere = false);

    SettingsStore& m_settings;
    SecretStore& m_secrets;
    Browser& m_browser;
    Prompts& m_prompts;
    SignOnPauses m_pauses;
    StepQueue m_typing;
    quint64 m_request = 0; // the latest sign-on asked for; an earlier one still waiting gives way
    QUrl m_agreedOrigin;   // outside familysearch.org, and the user agreed to sign on there
};

// The keyring key of the FamilySearch password.
QString passwordSecretKey();

// What dlgAutoLogin says when there is no keyring.
QString noKeyringText();

// The host as the user should read it before signing on there.
QString originText(const QUrl& origin);

} // namespace kinscope
