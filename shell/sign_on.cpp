#include "shell/sign_on.h"

#include "shell/prompts.h"
#include "shell/secret_store.h"
#include "shell/settings_store.h"
#include "shell/web_hosts.h"

namespace kinscope {

namespace {

const QString kSignOnPath = u"/ENG/Login/signon.asp"_qs;
const QString kSignOnTitle = u"FamilySearch Sign On"_qs;

} // namespace

QString passwordSecretKey()
{
    return u"FamilySearch password"_qs;
}

QString noKeyringText()
{
    return u"No keyring is available on this desktop, so the password cannot be stored. To "
           "keep it, install a keyring such as GNOME Keyring or KWallet, make sure it is "
           "unlocked when you log in to the desktop, and enter the password here again."_qs;
}

QString originText(const QUrl& origin)
{
    // A host written in look-alike letters of another script shows in the xn-- form that it
    // really has.
    return origin.toString(QUrl::FullyEncoded);
}

QUrl SignOnAddress(const QUrl& origin)
{
    // The page to return to after signing on is the site's home page, given unescaped as the
    // site expects it.
    const QString home = origin.toString(QUrl::FullyEncoded) + u'/';
    return addressOn(origin, kSignOnPath + u"?pagename="_qs + home);
}

bool showsSignOnPage(const BrowserWindow& window, const QUrl& origin)
{
    const QUrl shown = window.LocationURL();
    return window.ReadyState() == ReadyStateComplete && window.LoadSucceeded() &&
           sameOrigin(shown, origin) && shown.path() == kSignOnPath;
}

SignOn::SignOn(SettingsStore& settings, SecretStore& secrets, Browser& browser, Prompts& prompts,
               SignOnPauses pauses)
    : m_settings(settings), m_secrets(secrets), m_browser(browser), m_prompts(prompts),
      m_pauses(pauses)
{}

QUrl SignOn::origin() const
{
    return readOrigin(m_settings, Setting::FamilySearchHost);
}

PageWait SignOn::OpenSignOnPage()
{
    const QUrl address = SignOnAddress(origin());
    m_browser.openWindow().Navigate(address);
    const PageWait result = m_browser.waitForPage(address, pageWaitLimit(m_settings));
    if (m_browser.BrowserOpen() && m_browser.Explorer())
        m_browser.Explorer()->setVisible(true);
    return result;
}

void SignOn::AutoLoginFamilySearch()
{
    if (readWholeNumber(m_settings, Setting::AutoLoginEnabled) == 0)
        return;
    const QString userName = readText(m_settings, Setting::UserName);
    if (userName.isEmpty())
        return;
    const SecretStore::Result password = m_secrets.readSecret(passwordSecretKey());
    if (password.status != SecretStore::Status::Ok || password.secret.isEmpty())
        return;
    typeCredentials(userName, password.secret);
}

void SignOn::loginNow(const QString& userName, const QString& password)
{
    if (userName.isEmpty() || password.isEmpty())
        return;
    if (OpenSignOnPage() == PageWait::Loaded)
        typeCredentials(userName, password);
}

bool SignOn::onSignOnPage(const BrowserWindow* window) const
{
    return window && m_browser.Explorer() == window && showsSignOnPage(*window, origin());
}

bool SignOn::originMayTakeCredentials()
{
    const QUrl signOnOrigin = origin();
    if (signOnOrigin.scheme() != u"https" && !isLoopbackHost(signOnOrigin)) {
        m_prompts.warn(kSignOnTitle,
                       u"Kinscope signs on only over https. The FamilySearch address in the "
                       "settings is\r\n\r\n"_qs +
                           originText(signOnOrigin) +
                           u"\r\n\r\nso your user name and password were not typed."_qs);
        return false;
    }
    if (isFamilySearchHost(signOnOrigin) || sameOrigin(signOnOrigin, m_agreedOrigin))
        return true;
    const bool agreed = m_prompts.confirm(
        kSignOnTitle, u"The FamilySearch address in the settings is\r\n\r\n"_qs +
                          originText(signOnOrigin) +
                          u"\r\n\r\nwhich is not familysearch.org. Click OK to type your "
                          "FamilySearch user name and password into that site, or Cancel to "
                          "type nothing."_qs);
    if (agreed)
        m_agreedOrigin = signOnOrigin;
    return agreed;
}

bool SignOn::typeCredentials(const QString& userName, const QString& password)
{
    BrowserWindow* const window = m_browser.Explorer();
    // Checked before every keystroke batch: the page may have moved on while events ran.
    const auto still = [&] { return onSignOnPage(window); };
    if (!still() || !originMayTakeCredentials() || !still())
        return false;
    window->setVisible(true);
    window->sendText(userName);
    if (!m_browser.pause(m_pauses.afterUserName) || !still())
        return false;
    window->sendKey(BrowserKey::Tab);
    if (!still())
        return false;
    window->sendText(password);
    if (!still())
        return false;
    window->sendKey(BrowserKey::Enter);
    // The first Enter usually signs on and leaves the page; the second is for a page that
    // asked once more.
    if (!m_browser.pause(m_pauses.afterPassword) || !still())
        return false;
    window->sendKey(BrowserKey::Enter);
    return true;
}

SignOn::StoredLogin SignOn::loadLoginDetails()
{
    StoredLogin stored;
    stored.details.autoLogin = readWholeNumber(m_settings, Setting::AutoLoginEnabled) != 0;
    stored.details.userName = readText(m_settings, Setting::UserName);
    const SecretStore::Result password = m_secrets.readSecret(passwordSecretKey());
    switch (password.status) {
    case SecretStore::Status::Ok:
        stored.details.password = password.secret;
        break;
    case SecretStore::Status::NotFound:
        break;
    case SecretStore::Status::Unavailable:
        stored.keyringAvailable = false;
        stored.keyringProblem = noKeyringText();
        break;
    case SecretStore::Status::Failed:
        stored.keyringProblem = password.message;
        break;
    }
    return stored;
}

std::optional<QString> SignOn::saveLoginDetails(const LoginDetails& details)
{
    writeText(m_settings, Setting::AutoLoginEnabled, details.autoLogin ? u"1"_qs : u"0"_qs);
    writeText(m_settings, Setting::UserName, details.userName);
    const SecretStore::Result result =
        details.password.isEmpty() ? m_secrets.removeSecret(passwordSecretKey())
                                   : m_secrets.writeSecret(passwordSecretKey(), details.password);
    switch (result.status) {
    case SecretStore::Status::Ok:
    case SecretStore::Status::NotFound:
        return std::nullopt;
    case SecretStore::Status::Unavailable:
        return noKeyringText();
    case SecretStore::Status::Failed:
        break;
    }
    return result.message.isEmpty() ? u"The keyring did not store the password."_qs
                                    : result.message;
}

} // namespace kinscope
