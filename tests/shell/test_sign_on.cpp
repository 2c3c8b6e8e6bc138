// The browser window's flags and waits, and signing on, against a scripted browser window.

#include "shell/browser.h"
#include "shell/sign_on.h"
#include "shell/web_hosts.h"
#include "tests/support/browser_waits.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_services.h"

#include <QTest>

using namespace kinscope;
using namespace std::chrono_literals;

namespace {

// The origin every Rig stores; kSignOn is the exact address signOnAddress must build from it, with
// the origin and a trailing slash repeated as the pagename query.
const QUrl kOrigin(u"https://fs.example"_qs);
const QString kSignOn = u"https://fs.example/ENG/Login/signon.asp?pagename=https://fs.example/"_qs;

// A browser, its factory and a sign-on over fake services, the origin at kOrigin.
struct Rig
{
    test::MemorySettings settings;
    test::FakeSecretStore secrets;
    test::FakeBrowserFactory factory;
    test::FakePrompts prompts;
    // The browser reads this through the lambda below when a navigation starts;
    // notificationsKeepTheFlags clears it later to show that the value already taken is kept.
    Text highlighted = "17";
    // Declared after factory and highlighted, because members are built in declaration order and
    // the Browser uses both.
    Browser browser{factory, [this] { return highlighted; }};
    // Built last because it is given settings, secrets, browser and prompts, all of which must
    // already exist.
    SignOn signOn{settings, secrets, browser, prompts, {1ms, 1ms}};

    Rig()
    {
        // The origin is stored before any sign-on runs; signsOnOnlyWhereTheUserAgrees overwrites
        // it before calling readyToSignOn.
        settings.setValue(u"Hosts", u"FamilySearch", kOrigin.toString());
        settings.setValue(u"Settings", u"PageWaitSeconds", u"1"_qs);
    }

    // Stored credentials with automatic sign-on on, and the window showing the sign-on page.
    void readyToSignOn()
    {
        storeCredentials();
        openSignOnPage();
    }

    void storeCredentials()
    {
        settings.setValue(u"Login Details", u"AutoLoginEnabled", u"1"_qs);
        settings.setValue(u"Login Details", u"UserName", u"ann"_qs);
        // The password must reach the page verbatim as one text entry, braces and symbols
        // included, as kFullSequence expects.
        secrets.secrets.insert(passwordSecretKey(), u"p{w}+^%~()"_qs);
    }

    void openSignOnPage()
    {
        signOn.openSignOnPage();
        // Fails the test at once if the page does not reach Loaded, so every later step starts
        // from a loaded sign-on page.
        QCOMPARE(test::waitForPage(browser, signOnAddress(signOn.origin()), 1h), PageWait::Loaded);
    }

    // The automatic sign-on, to its end.
    bool signOnAutomatically()
    {
        return test::signOnEnds(signOn, [this] { signOn.signOnAutomatically(); });
    }
};

// User name, Tab, password, then Enter twice; stopsTypingOnceThePageMovesOn expects the second
// Enter to be dropped once the location changes.
const QStringList kFullSequence = {u"text:ann"_qs, u"key:Tab"_qs, u"text:p{w}+^%~()"_qs,
                                   u"key:Enter"_qs, u"key:Enter"_qs};

} // namespace

class TestSignOn : public QObject
{
    Q_OBJECT

private slots:
    void signOnAddressIsBuiltFromTheOrigin()
    {
        QCOMPARE(signOnAddress(kOrigin).toString(), kSignOn);
        // The port and the http scheme are kept for a local origin, and the pagename repeats the
        // origin with a slash.
        QCOMPARE(signOnAddress(QUrl(u"http://127.0.0.1:8080"_qs)).toString(),
                 u"http://127.0.0.1:8080/ENG/Login/signon.asp?pagename=http://127.0.0.1:8080/"_qs);
    }

    void originsFromSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("origin");
        // The address expected whenever the stored origin is missing or rejected.
        const QString fallback = u"https://www.familysearch.org"_qs;
        QTest::newRow("missing") << QString() << fallback;
        QTest::newRow("https") << u"https://fs.example"_qs << u"https://fs.example"_qs;
        QTest::newRow("port and slash")
            << u"http://127.0.0.1:8080/"_qs << u"http://127.0.0.1:8080"_qs;
        // A path, user details, another scheme, a missing scheme or a query rejects the whole
        // stored value; it is not trimmed down to an origin.
        QTest::newRow("a path") << u"https://fs.example/login"_qs << fallback;
        QTest::newRow("user details") << u"https://me:pw@fs.example"_qs << fallback;
        QTest::newRow("another scheme") << u"file:///etc"_qs << fallback;
        QTest::newRow("no scheme") << u"fs.example"_qs << fallback;
        QTest::newRow("a query") << u"https://fs.example?x=1"_qs << fallback;
    }
    void originsFromSettings()
    {
        QFETCH(QString, stored);
        QFETCH(QString, origin);
        test::MemorySettings settings;
        if (!stored.isNull())
            settings.setValue(u"Hosts", u"FamilySearch", stored);
        QCOMPARE(readOrigin(settings, Setting::FamilySearchHost).toString(), origin);
    }

    void everyBuiltInHostIsHttps()
    {
        // Checks the default text of both built-in hosts, not the values stored in settings.
        for (const SettingKey& key : {Setting::FamilySearchHost, Setting::KinscopeHost})
            QCOMPARE(QUrl(key.defaultText.toString()).scheme(), u"https"_qs);
    }

    void notificationsKeepTheFlags()
    {
        Rig rig;
        QVERIFY(!rig.browser.isOpen());
        rig.browser.createWindow();
        test::FakeBrowserWindow& window = *rig.factory.last;
        QVERIFY(rig.browser.isOpen());
        QVERIFY(window.visible);

        window.visible = false;
        // Navigating must show the window again even after it was hidden, and must mark the page
        // as loading.
        window.navigate(QUrl(u"https://fs.example/a"_qs));
        QVERIFY(rig.browser.pageLoading());
        QCOMPARE(rig.browser.rinOfPage(), Text("17"));
        QVERIFY2(window.visible, "a download shows the open window");
        rig.highlighted.clear();
        // Landing clears the loading flag, but rinOfPage stays "17" even though highlighted is now
        // empty.
        window.land(QUrl(u"https://fs.example/a"_qs));
        QVERIFY(!rig.browser.pageLoading());
        QCOMPARE(rig.browser.rinOfPage(), Text("17"));

        window.close();
        QVERIFY(!rig.browser.isOpen());
        // After close, window() returns null as well as isOpen() being false.
        QVERIFY(!rig.browser.window());
    }

    void loginCreatesTheWindowWhenClosed()
    {
        Rig rig;
        rig.openSignOnPage();
        QCOMPARE(rig.factory.created, 1);
        QCOMPARE(rig.factory.last->navigations, QStringList{kSignOn});
        QVERIFY(rig.factory.last->visible);

        // While the window is open, it is reused; only after it has been closed does
        // openSignOnPage create a second one.
        rig.signOn.openSignOnPage();
        QCOMPARE(rig.factory.created, 1);
        rig.browser.window()->close();
        rig.signOn.openSignOnPage();
        QCOMPARE(rig.factory.created, 2);
    }

    void waitsAreBounded_data()
    {
        QTest::addColumn<QString>("landing"); // empty: never finishes; "close": window closed
        QTest::addColumn<int>("result");
        QTest::newRow("lands") << kSignOn << int(PageWait::Loaded);
        QTest::newRow("redirected")
            << u"https://ident.fs.example/signin"_qs << int(PageWait::Elsewhere);
        QTest::newRow("never loads") << QString() << int(PageWait::TimedOut);
        QTest::newRow("closed") << u"close"_qs << int(PageWait::Closed);
    }
    void waitsAreBounded()
    {
        QFETCH(QString, landing);
        QFETCH(int, result);
        Rig rig;
        rig.factory.prepare = [&](test::FakeBrowserWindow& window) {
            // target is a copy of landing, taken when the prepare hook runs.
            window.landing = [&, target = landing](const QUrl&) {
                if (target == u"close")
                    QTimer::singleShot(10, [&] { rig.browser.window()->close(); });
                return target == u"close" ? QUrl() : QUrl(target);
            };
        };
        // A wait that should end at once gets a bound of an hour: if it waited for its bound,
        // the test's watchdog would fail it, however busy the machine
        const bool timesOut = result == int(PageWait::TimedOut);
        // Opens and navigates the window directly, without SignOn, so only the wait itself is
        // tested.
        rig.browser.openWindow().navigate(QUrl(kSignOn));
        QCOMPARE(int(*test::waitForPage(rig.browser, QUrl(kSignOn), timesOut ? 300ms : 1h)),
                 result);
    }

    // As at start-up: the sign-on page is still loading when the automatic sign-on begins.
    void autoLoginTypesTheStoredCredentials()
    {
        Rig rig;
        rig.storeCredentials();
        // The page is not waited for here, so the sign-on has to wait for the page that is still
        // loading.
        rig.signOn.openSignOnPage();
        QVERIFY(rig.browser.pageLoading());
        QVERIFY(rig.signOnAutomatically());
        QCOMPARE(rig.factory.last->keys, kFullSequence);
    }

    void autoLoginNeedsEverything_data()
    {
        QTest::addColumn<QString>("enabled"); // null: no key
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password"); // null: nothing in the keyring
        QTest::addColumn<bool>("keyring");
        // Each row removes exactly one condition: the flag turned off, missing or not a number, no
        // user name, an empty or missing password, or no keyring even with a password stored.
        QTest::newRow("disabled") << u"0"_qs << u"ann"_qs << u"pw"_qs << true;
        QTest::newRow("no key") << QString() << u"ann"_qs << u"pw"_qs << true;
        QTest::newRow("not a number") << u"yes"_qs << u"ann"_qs << u"pw"_qs << true;
        QTest::newRow("no user name") << u"1"_qs << QString() << u"pw"_qs << true;
        QTest::newRow("empty password") << u"1"_qs << u"ann"_qs << u""_qs << true;
        QTest::newRow("no password") << u"1"_qs << u"ann"_qs << QString() << true;
        QTest::newRow("no keyring") << u"1"_qs << u"ann"_qs << u"pw"_qs << false;
    }
    void autoLoginNeedsEverything()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(bool, keyring);
        Rig rig;
        if (!enabled.isNull())
            rig.settings.setValue(u"Login Details", u"AutoLoginEnabled", enabled);
        rig.settings.setValue(u"Login Details", u"UserName", userName);
        if (!password.isNull())
            rig.secrets.secrets.insert(passwordSecretKey(), password);
        rig.secrets.available = keyring;
        rig.openSignOnPage();
        QVERIFY(!rig.signOnAutomatically());
        // No entry at all is typed, not even the user name.
        QCOMPARE(rig.factory.last->keys, QStringList());
    }

    // The credentials go only to the sign-on page of exactly the configured origin.
    void typesOnlyIntoTheConfiguredSignOnPage_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("typed");
        QTest::newRow("the page") << kSignOn << true;
        // 443 is the default https port, so this address counts as the same origin.
        QTest::newRow("explicit default port")
            << u"https://fs.example:443/ENG/Login/signon.asp"_qs << true;
        QTest::newRow("plain http") << u"http://fs.example/ENG/Login/signon.asp"_qs << false;
        QTest::newRow("another port")
            << u"https://fs.example:8443/ENG/Login/signon.asp"_qs << false;
        QTest::newRow("another host")
            << u"https://fs.example.evil/ENG/Login/signon.asp"_qs << false;
        QTest::newRow("a subdomain") << u"https://www.fs.example/ENG/Login/signon.asp"_qs << false;
        QTest::newRow("another page") << u"https://fs.example/ENG/search.asp"_qs << false;
    }
    void typesOnlyIntoTheConfiguredSignOnPage()
    {
        QFETCH(QString, shown);
        QFETCH(bool, typed);
        Rig rig;
        rig.readyToSignOn();
        // The location is changed after the page has loaded, so the check uses where the window is
        // when typing would start, not where it was sent.
        rig.factory.last->location = QUrl(shown);
        QCOMPARE(rig.signOnAutomatically(), typed);
        QCOMPARE(rig.factory.last->keys, typed ? kFullSequence : QStringList());
    }

    // The password goes over https only, this machine excepted, and to a host outside
    // familysearch.org only once the user, shown the host, agreed.
    void signsOnOnlyWhereTheUserAgrees_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("answer");   // to the question, when one is asked
        QTest::addColumn<QString>("named"); // the host as the message names it; empty: none
        QTest::addColumn<bool>("typed");
        const QString evil = u"https://www.familysearch.org.evil.example"_qs;
        // Hosts inside the built-in domain are typed into without a question.
        QTest::newRow("familysearch.org")
            << u"https://www.familysearch.org"_qs << false << QString() << true;
        QTest::newRow("the bare domain")
            << u"https://familysearch.org"_qs << false << QString() << true;
        QTest::newRow("a look-alike suffix, refused") << evil << false << evil << false;
        QTest::newRow("a look-alike suffix, agreed") << evil << true << evil << true;
        QTest::newRow("a look-alike prefix") << u"https://evilfamilysearch.org"_qs << false
                                             << u"https://evilfamilysearch.org"_qs << false;
        QTest::newRow("look-alike letters")
            << u"https://www.famіlysearch.org"_qs << false << u"https://www.xn--"_qs << false;
        QTest::newRow("plain http") << u"http://www.familysearch.org"_qs << true
                                    << u"http://www.familysearch.org"_qs << false;
        QTest::newRow("http on this machine")
            << u"http://127.0.0.1:8080"_qs << true << u"http://127.0.0.1:8080"_qs << true;
    }
    void signsOnOnlyWhereTheUserAgrees()
    {
        QFETCH(QString, origin);
        QFETCH(bool, answer);
        QFETCH(QString, named);
        QFETCH(bool, typed);
        Rig rig;
        rig.settings.setValue(u"Hosts", u"FamilySearch", origin);
        // Two answers, one for each of the two sign-on runs below.
        rig.prompts.answers = {answer, answer};
        rig.readyToSignOn();
        QCOMPARE(rig.signOnAutomatically(), typed);
        QCOMPARE(rig.factory.last->keys, typed ? kFullSequence : QStringList());
        QCOMPARE(rig.prompts.shown.size(), named.isEmpty() ? 0 : 1);
        if (!named.isEmpty())
            QVERIFY2(rig.prompts.shown[0].contains(named), qPrintable(rig.prompts.shown[0]));

        // Asked once: a sign-on the user agreed to is not asked about again; one that typed
        // nothing asks again.
        rig.signOnAutomatically();
        // Rows that agreed stay at 1 question, built-in hosts stay at 0, and rows that typed
        // nothing reach 2 because the second run asks again.
        QCOMPARE(rig.prompts.shown.size(), typed ? (named.isEmpty() ? 0 : 1) : 2);
    }

    void typesNothingIntoAPageStillLoadingOrFailed()
    {
        Rig rig;
        rig.readyToSignOn();
        // Nothing is typed into a page that has not loaded, nor into one that loaded but failed.
        rig.factory.last->loaded = false;
        QVERIFY(!rig.signOnAutomatically());
        rig.factory.last->loaded = true;
        rig.factory.last->succeeded = false;
        QVERIFY(!rig.signOnAutomatically());
        QCOMPARE(rig.factory.last->keys, QStringList());
    }

    void stopsTypingOnceThePageMovesOn()
    {
        Rig rig;
        rig.readyToSignOn();
        test::FakeBrowserWindow& window = *rig.factory.last;
        window.onKeys = [&](const QString& entry) {
            if (entry == u"key:Enter")
                window.location = QUrl(u"https://fs.example/welcome"_qs);
        };
        QVERIFY(rig.signOnAutomatically());
        QCOMPARE(window.keys, kFullSequence.mid(0, 4));
    }

    void stopsTypingOnceTheWindowCloses()
    {
        Rig rig;
        rig.readyToSignOn();
        test::FakeBrowserWindow& window = *rig.factory.last;
        QStringList typed;
        window.onKeys = [&](const QString& entry) {
            typed << entry;
            if (entry.startsWith(u"text:ann"))
                QTimer::singleShot(0, [&] { rig.browser.window()->close(); });
        };
        QVERIFY(!rig.signOnAutomatically());
        QCOMPARE(typed, QStringList{u"text:ann"_qs});
    }

    void loginNowUsesTheDialogValues()
    {
        Rig rig;
        QVERIFY(
            test::signOnEnds(rig.signOn, [&] { rig.signOn.loginNow(u"bob"_qs, u"secret"_qs); }));
        QCOMPARE(rig.factory.last->keys,
                 (QStringList{u"text:bob"_qs, u"key:Tab"_qs, u"text:secret"_qs, u"key:Enter"_qs,
                              u"key:Enter"_qs}));
        QVERIFY2(rig.settings.values.value(u"Login Details/UserName"_qs).isEmpty(),
                 "Login Now stores nothing");
    }

    void loginDetailsKeepThePasswordInTheKeyringOnly()
    {
        Rig rig;
        // nullopt means no problem text was returned.
        QCOMPARE(rig.signOn.saveLoginDetails({true, u"ann"_qs, u"s3cret"_qs}), std::nullopt);
        QCOMPARE(rig.settings.values.value(u"Login Details/AutoLoginEnabled"_qs), u"1"_qs);
        QCOMPARE(rig.settings.values.value(u"Login Details/UserName"_qs), u"ann"_qs);
        QCOMPARE(rig.secrets.secrets.value(passwordSecretKey()), u"s3cret"_qs);
        // The password appears in no settings value, only in the secret store.
        for (const QString& value : std::as_const(rig.settings.values))
            QVERIFY(!value.contains(u"s3cret"));

        const SignOn::StoredLogin stored = rig.signOn.loadLoginDetails();
        QCOMPARE(stored.details.password, u"s3cret"_qs);
        QVERIFY(stored.details.autoLogin);
        QVERIFY(!stored.keyringProblem);

        // An empty password removes the keyring entry, and turning automatic sign-on off is
        // written as "0".
        rig.signOn.saveLoginDetails({false, u"ann"_qs, QString()});
        QVERIFY2(!rig.secrets.secrets.contains(passwordSecretKey()), "an empty password clears");
        QCOMPARE(rig.settings.values.value(u"Login Details/AutoLoginEnabled"_qs), u"0"_qs);
    }

    void withoutAKeyringNoPasswordIsStored()
    {
        Rig rig;
        rig.secrets.available = false;
        const SignOn::StoredLogin stored = rig.signOn.loadLoginDetails();
        QVERIFY(!stored.keyringAvailable);
        QCOMPARE(stored.keyringProblem, noKeyringText());

        // Without a keyring, saving returns the no-keyring text but still stores the user name,
        // and the password goes nowhere.
        QCOMPARE(rig.signOn.saveLoginDetails({true, u"ann"_qs, u"s3cret"_qs}), noKeyringText());
        QCOMPARE(rig.settings.values.value(u"Login Details/UserName"_qs), u"ann"_qs);
        for (const QString& value : std::as_const(rig.settings.values))
            QVERIFY(!value.contains(u"s3cret"));
    }
};

QTEST_GUILESS_MAIN(TestSignOn)
#include "test_sign_on.moc"
