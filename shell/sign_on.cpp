/*
 * Signs on to the FamilySearch origin kept in the settings: it opens the sign-on page, waits for
 * it to load, and types the user name, Tab, the password and Enter through a StepQueue that checks
 * the page again before each batch. Every public entry point bumps or cancels shared state first,
 * so a newer sign-on takes over from one still waiting or typing. Each attempt ends with
 * signOnEnded. The user name and check boxes go to the settings and the password to the
 * SecretStore, and keyring failures come back as text for the dialog.
 */
#include "shell/sign_on.h"

#include "shell/prompts.h"
#include "shell/secret_store.h"
#include "shell/settings_store.h"
#include "shell/web_hosts.h"

namespace kinscope {

namespace {

// The same path builds the address and recognises the loaded page, which is matched on its path
// alone, so the query it carries is not compared.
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

QUrl signOnAddress(const QUrl& origin)
{
    // The page to return to after signing on is the site's home page, given unescaped as the
    // site expects it.
    const QString home = origin.toString(QUrl::FullyEncoded) + u'/';
    return addressOn(origin, kSignOnPath + u"?pagename="_qs + home);
}

bool showsSignOnPage(const BrowserWindow& window, const QUrl& origin)
{
    const QUrl shown = window.url();
    // A failed load, a page still loading, another origin serving the same path, or another path
    // on this origin all give false.
    return window.isLoaded() && window.loadSucceeded() && sameOrigin(shown, origin) &&
           shown.path() == kSignOnPath;
}

SignOn::SignOn(SettingsStore& settings, SecretStore& secrets, Browser& browser, Prompts& prompts,
               SignOnPauses pauses, QObject* parent)
    : QObject(parent), m_settings(settings), m_secrets(secrets), m_browser(browser),
      m_prompts(prompts), m_pauses(pauses)
{
    // Closing the browser drops any queued keys, so nothing waits to type into a window that no
    // longer exists.
    connect(&m_browser, &Browser::closed, &m_typing, &StepQueue::cancel);
    // The queue's completion flag becomes signOnEnded's argument, and its text is dropped.
    connect(&m_typing, &StepQueue::finished, this,
            [this](bool completed, const QString&) { emit signOnEnded(completed); });
}

QUrl SignOn::origin() const
{
    return readOrigin(m_settings, Setting::FamilySearchHost);
}

void SignOn::openSignOnPage()
{
    m_browser.openWindow().navigate(signOnAddress(origin()));
    m_browser.showWindow();
}

void SignOn::signOnAutomatically()
{
    // Bumping the request makes a typeWhenLoaded callback still waiting see a stale number and end
    // with false. Cancelling drops keys already queued.
    ++m_request;
    m_typing.cancel();
    // Each missing piece ends the attempt with signOnEnded(false) and no prompt, and the keyring
    // is read only after the cheaper checks pass.
    const auto nothing = [this] { emit signOnEnded(false); };
    if (readWholeNumber(m_settings, Setting::AutoLoginEnabled) == 0)
        return nothing();
    const QString userName = readText(m_settings, Setting::UserName);
    if (userName.isEmpty())
        return nothing();
    const SecretStore::Result password = m_secrets.readSecret(passwordSecretKey());
    if (password.status != SecretStore::Status::Ok || password.secret.isEmpty())
        return nothing();
    typeWhenLoaded(userName, password.secret);
}

void SignOn::loginNow(const QString& userName, const QString& password)
{
    ++m_request;
    m_typing.cancel();
    // Empty credentials end at once, before any page is opened.
    if (userName.isEmpty() || password.isEmpty()) {
        emit signOnEnded(false);
        return;
    }
    // Unlike signOnAutomatically, this opens the page itself and does not look at
    // AutoLoginEnabled.
    openSignOnPage();
    typeWhenLoaded(userName, password);
}

void SignOn::typeWhenLoaded(const QString& userName, const QString& password)
{
    // This takes a fresh number. A later signOnAutomatically, loginNow or typeWhenLoaded raises
    // m_request again, so this call's callback then emits false instead of typing.
    const quint64 request = ++m_request;
    if (!m_browser.pageLoading()) {
        // typeCredentials checks that the sign-on page is what is shown, so typing at once into
        // some other page ends with false.
        typeCredentials(userName, password);
        return;
    }
    // The credentials are captured by value because the wait outlives this call.
    m_browser.waitForPage(this, signOnAddress(origin()), pageWaitLimit(m_settings),
                          [this, request, userName, password](PageWait result) {
                              // A later sign-on may have taken over while this one waited
                              if (request == m_request && result == PageWait::Loaded)
                                  typeCredentials(userName, password);
                              else
                                  emit signOnEnded(false);
                          });
}

bool SignOn::onSignOnPage(const BrowserWindow* window) const
{
    // The window must still be the browser's current window, so a window replaced since the
    // sign-on began is rejected.
    return window && m_browser.window() == window && showsSignOnPage(*window, origin());
}

bool SignOn::originMayTakeCredentials()
{
    const QUrl signOnOrigin = origin();
    // Plain http is refused unless the host is loopback, and the user is told why nothing was
    // typed.
    if (signOnOrigin.scheme() != u"https" && !isLoopbackHost(signOnOrigin)) {
        m_prompts.warn(kSignOnTitle,
                       u"Kinscope signs on only over https. The FamilySearch address in the "
                       "settings is\r\n\r\n"_qs +
                           originText(signOnOrigin) +
                           u"\r\n\r\nso your user name and password were not typed."_qs);
        return false;
    }
    // FamilySearch hosts pass without asking. An origin the user already agreed to passes without
    // asking again while this object lives.
    if (isFamilySearchHost(signOnOrigin) || sameOrigin(signOnOrigin, m_agreedOrigin))
        return true;
    const bool agreed = m_prompts.confirm(
        kSignOnTitle, u"The FamilySearch address in the settings is\r\n\r\n"_qs +
                          originText(signOnOrigin) +
                          u"\r\n\r\nwhich is not familysearch.org. Click OK to type your "
                          "FamilySearch user name and password into that site, or Cancel to "
                          "type nothing."_qs);
    // After Cancel the agreed origin stays as it was, so the same site is asked about again next
    // time.
    if (agreed)
        m_agreedOrigin = signOnOrigin;
    return agreed;
}

void SignOn::addKeys(const BrowserWindow* window, std::function<bool(BrowserWindow&)> send,
                     bool onlyIfStillThere)
{
    // A page that has moved on ends the sign-on, or, for keys it may do without, skips them
    const auto skipped = std::make_shared<bool>(false);
    // With onlyIfStillThere, a page that has moved on skips this batch and the queue goes on.
    // Without it, the whole queue stops.
    const auto leave = [skipped, onlyIfStillThere](const StepQueue::Turn& turn) {
        *skipped = onlyIfStillThere;
        if (onlyIfStillThere)
            turn.next();
        else
            turn.stop();
    };
    m_typing.add([this, window, leave](const StepQueue::Turn& turn) {
        if (!onSignOnPage(window))
            return leave(turn);
        m_browser.window()->focusPage(turn.nextOr({}));
    });
    // The check and the keys in one go: no event runs between them, so the page cannot move on
    m_typing.add(
        [this, window, skipped, leave, send = std::move(send)](const StepQueue::Turn& turn) {
            // The focus step already found the page gone and skipped, so this step neither checks
            // nor sends.
            if (*skipped)
                return turn.next();
            if (!onSignOnPage(window))
                return leave(turn);
            // A send that fails stops the queue, so the sign-on ends without typed.
            if (!send(*m_browser.window()))
                return turn.stop();
            m_browser.window()->afterKeys(turn.nextOr({}));
        });
}

void SignOn::typeCredentials(const QString& userName, const QString& password)
{
    // Any sign-on already typing stops before new batches are queued behind it.
    m_typing.cancel();
    // Every batch is checked against this window, so a new window opened during typing ends the
    // sign-on.
    const BrowserWindow* const window = m_browser.window();
    // The page is checked before prompting, so no question is asked when there is nothing to type
    // into. It is checked again afterwards because the page may have changed while the user
    // answered.
    if (!onSignOnPage(window) || !originMayTakeCredentials() || !onSignOnPage(window)) {
        emit signOnEnded(false);
        return;
    }
    m_browser.showWindow();
    addKeys(window, [userName](BrowserWindow& page) { return page.sendText(userName); });
    m_typing.addPause(m_pauses.afterUserName);
    addKeys(window, [](BrowserWindow& page) { return page.sendKey(BrowserKey::Tab); });
    addKeys(window, [password](BrowserWindow& page) { return page.sendText(password); });
    addKeys(window, [](BrowserWindow& page) { return page.sendKey(BrowserKey::Enter); });
    // The first Enter usually signs on and leaves the page; the second is for a page that
    // asked once more.
    m_typing.addPause(m_pauses.afterPassword);
    // This last Enter may find the page already gone after a successful first Enter, which is not
    // treated as a failure.
    addKeys(
        window, [](BrowserWindow& page) { return page.sendKey(BrowserKey::Enter); }, true);
    m_typing.start();
}

SignOn::StoredLogin SignOn::loadLoginDetails()
{
    StoredLogin stored;
    // Any non-zero value counts as enabled.
    stored.details.autoLogin = readWholeNumber(m_settings, Setting::AutoLoginEnabled) != 0;
    stored.details.userName = readText(m_settings, Setting::UserName);
    stored.details.signOnAtStart = readWholeNumber(m_settings, Setting::SignOnAtStart) != 0;
    const SecretStore::Result password = m_secrets.readSecret(passwordSecretKey());
    switch (password.status) {
    // NotFound leaves the password empty and reports no problem. Unavailable also marks the
    // keyring missing, and Failed passes on the keyring's own message.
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
    // This is written as the text 1 or 0, which readWholeNumber reads back as a number.
    writeText(m_settings, Setting::AutoLoginEnabled, details.autoLogin ? u"1"_qs : u"0"_qs);
    writeText(m_settings, Setting::UserName, details.userName);
    writeWholeNumber(m_settings, Setting::SignOnAtStart, details.signOnAtStart ? 1 : 0);
    // An empty password deletes the stored one, and a deletion that finds nothing (NotFound)
    // counts as success.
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
    // A failure without its own message still returns a reason, so the caller always sees why.
    return result.message.isEmpty() ? u"The keyring did not store the password."_qs
                                    : result.message;
}

} // namespace kinscope
