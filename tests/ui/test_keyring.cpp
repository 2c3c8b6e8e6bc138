// The password in the desktop's keyring for real, and dlgAutoLogin over it. Run inside a
// private D-Bus session with a keyring of its own (tests/support/keyring-session.sh).

#include "shell/settings_store.h"
#include "shell/sign_on.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_services.h"
#include "ui/auto_login_dialog.h"
#include "ui/keychain_secret_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;

namespace {

// The keyring entries of these tests, apart from any of Kinscope's own.
const QString kService = u"Kinscope tests"_qs;
// Mixes non-ASCII letters, a space and punctuation, so a keyring or settings round trip that
// altered, dropped or re-encoded any character would fail the comparisons below.
const QString kPassword = u"p\u00e4ss {w}+^%~() \u0436"_qs;

// The dialog over a settings file of its own and the given keyring.
struct Rig
{
    // Members are built in declaration order: the directory must exist before the INI path is
    // taken from it, the store wraps that QSettings, and the browser is made from the fake
    // factory. Reordering them would use an object not yet built. The directory and its file go
    // away when the Rig is destroyed.
    QTemporaryDir dir;
    QSettings ini{dir.filePath(u"Kinscope.ini"_qs), QSettings::IniFormat};
    QSettingsStore settings{ini};
    test::FakeBrowserFactory browsers;
    Browser browser{browsers, {}};
    // Records each message the code under test would have shown; the tests read it as the list
    // `shown`, which stays empty when nothing was reported to the user.
    test::FakePrompts prompts;

    // QSettings writes lazily, so sync() flushes pending values before the file is read raw. A
    // file that cannot be opened, for example one never written, yields an empty array and every
    // `contains` check on it is false.
    QByteArray iniText()
    {
        ini.sync();
        QFile file(ini.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// qFatal ends the whole run at once when the dialog has no child of that type and object name, so
// a renamed widget shows up as a clear message rather than a null dereference.
template <typename Widget> Widget* child(QWidget& parent, const QString& name)
{
    auto* widget = parent.findChild<Widget*>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

// The surrounding script sets this variable when the run has no working keyring: the keyring tests
// then skip and the no-keyring test runs, and the reverse when it is unset, so each run checks
// exactly one side.
bool expectNoKeyring()
{
    return qEnvironmentVariableIsSet("KINSCOPE_EXPECT_NO_KEYRING");
}

} // namespace

class TestKeyring : public QObject
{
    Q_OBJECT

private slots:
    // Writes, reads back, removes and reads again under the real keyring, with the test service
    // name so none of the application's own entries are touched.
    void secretsRoundTrip()
    {
        if (expectNoKeyring())
            QSKIP("no keyring in this run");
        KeychainSecretStore keyring(kService);
        QCOMPARE(keyring.writeSecret(u"a"_qs, kPassword).status, SecretStore::Status::Ok);
        const auto read = keyring.readSecret(u"a"_qs);
        QCOMPARE(read.status, SecretStore::Status::Ok);
        QCOMPARE(read.secret, kPassword);
        QCOMPARE(keyring.removeSecret(u"a"_qs).status, SecretStore::Status::Ok);
        // After removal the read reports NotFound, not a failure.
        QCOMPARE(keyring.readSecret(u"a"_qs).status, SecretStore::Status::NotFound);
        // Removing an entry that is already gone still reports Ok.
        QCOMPARE(keyring.removeSecret(u"a"_qs).status, SecretStore::Status::Ok);
    }

    void dialogKeepsThePasswordInTheKeyring()
    {
        if (expectNoKeyring())
            QSKIP("no keyring in this run");
        Rig rig;
        KeychainSecretStore keyring(kService);
        SignOn signOn(rig.settings, keyring, rig.browser, rig.prompts);
        {
            // The dialog lives only in this inner scope, so it is destroyed before the settings
            // file and keyring are read back.
            AutoLoginDialog dialog(signOn, rig.prompts, nullptr);
            child<QCheckBox>(dialog, u"chkEnableAutoLogin"_qs)->setChecked(true);
            child<QLineEdit>(dialog, u"txtUserName"_qs)->setText(u"ann"_qs);
            child<QLineEdit>(dialog, u"txtPassword"_qs)->setText(kPassword);
            child<QPushButton>(dialog, u"OKButton"_qs)->click();
        }
        // A successful save shows no message to the user.
        QVERIFY(rig.prompts.shown.isEmpty());
        const QByteArray ini = rig.iniText();
        QVERIFY(ini.contains("UserName=ann"));
        QVERIFY(ini.contains("AutoLoginEnabled=1"));
        // The password must reach neither the INI file as a key nor as text anywhere in it; it
        // lives only in the keyring under the key below.
        QVERIFY(!ini.contains("Password"));
        QVERIFY(!QString::fromUtf8(ini).contains(kPassword));
        QCOMPARE(keyring.readSecret(passwordSecretKey()).secret, kPassword);

        // A second dialog over the same SignOn must load the password back from the keyring and
        // show the auto-login box still ticked.
        AutoLoginDialog again(signOn, rig.prompts, nullptr);
        QCOMPARE(child<QLineEdit>(again, u"txtPassword"_qs)->text(), kPassword);
        QVERIFY(child<QCheckBox>(again, u"chkEnableAutoLogin"_qs)->isChecked());
        // The notice about a missing keyring stays hidden while the keyring works.
        QVERIFY(child<QLabel>(again, u"lblKeyring"_qs)->isHidden());
        keyring.removeSecret(passwordSecretKey());
    }

    // Whether start-up opens the sign-on page: on until the user turns it off, then kept off.
    void dialogKeepsTheSignOnPageChoice()
    {
        // A fake secret store is enough here, since only the INI value is checked; this test runs
        // whether or not a keyring is present.
        Rig rig;
        test::FakeSecretStore secrets;
        SignOn signOn(rig.settings, secrets, rig.browser, rig.prompts);
        // Each pass opens a fresh dialog so it reads what the previous OK stored: the first pass
        // finds the box ticked (the default) and clears it, the second finds it clear and ticks it
        // again.
        for (const bool wanted : {false, true}) {
            AutoLoginDialog dialog(signOn, rig.prompts, nullptr);
            auto* atStart = child<QCheckBox>(dialog, u"chkSignOnAtStart"_qs);
            // With wanted false on the first pass, the box must start ticked; with wanted true on
            // the second, it must start clear from the value 0 saved by the first pass.
            QCOMPARE(atStart->isChecked(), !wanted);
            atStart->setChecked(wanted);
            child<QPushButton>(dialog, u"OKButton"_qs)->click();
            QVERIFY(rig.iniText().contains(wanted ? "SignOnAtStart=1" : "SignOnAtStart=0"));
        }
        QVERIFY(rig.prompts.shown.isEmpty());
    }

    // Runs only when the environment says there is no keyring, so KeychainSecretStore fails to
    // store.
    void withoutKeyringThePasswordIsNotStored()
    {
        if (!expectNoKeyring())
            QSKIP("a keyring is there in this run");
        Rig rig;
        KeychainSecretStore keyring(kService);
        SignOn signOn(rig.settings, keyring, rig.browser, rig.prompts);
        AutoLoginDialog dialog(signOn, rig.prompts, nullptr);
        // Without a keyring the notice is visible as soon as the dialog opens, before any save is
        // tried.
        auto* notice = child<QLabel>(dialog, u"lblKeyring"_qs);
        QVERIFY(!notice->isHidden());
        QVERIFY2(notice->text().contains(u"cannot be stored"), qPrintable(notice->text()));
        QVERIFY(notice->text().contains(u"GNOME Keyring or KWallet"));
        child<QLineEdit>(dialog, u"txtUserName"_qs)->setText(u"ann"_qs);
        child<QLineEdit>(dialog, u"txtPassword"_qs)->setText(kPassword);
        child<QPushButton>(dialog, u"OKButton"_qs)->click();
        // Pressing OK reports the failure exactly once, and the user name is still saved to the
        // INI file while no password key is.
        QCOMPARE(rig.prompts.shown.size(), 1);
        QVERIFY(rig.prompts.shown[0].contains(u"cannot be stored"));
        QVERIFY(rig.iniText().contains("UserName=ann"));
        QVERIFY(!rig.iniText().contains("Password"));
    }

    // Maps a raw error text plus whether the secret service answered to a status. Unavailable
    // covers a bus that cannot be reached and a missing login collection, whichever quote style
    // the message uses; a dismissed unlock prompt and a missing object at any other path are
    // Failed.
    void failureInWords_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<SecretStore::Status>("status");
        QTest::newRow("no session bus") << u"Could not connect to the session bus"_qs << false
                                        << SecretStore::Status::Unavailable;
        QTest::newRow("a service without a keyring (libsecret)")
            << u"Object does not exist at path \u201c/org/freedesktop/secrets/collection/"
               "login\u201d"_qs
            << true << SecretStore::Status::Unavailable;
        QTest::newRow("a service without a keyring (D-Bus)")
            << u"No such object path '/org/freedesktop/secrets/collection/login'"_qs << true
            << SecretStore::Status::Unavailable;
        QTest::newRow("the user dismissed the unlock prompt")
            << u"Unlock prompt was dismissed"_qs << true << SecretStore::Status::Failed;
        QTest::newRow("another object missing")
            << u"Object does not exist at path /org/example/other"_qs << true
            << SecretStore::Status::Failed;
    }
    void failureInWords()
    {
        QFETCH(QString, error);
        QFETCH(bool, reachable);
        // QTEST compares the result with the row's "status" column.
        QTEST(failureStatus(error, reachable), "status");
    }

    // The log-in-now button needs both a user name and a password; a name alone keeps it disabled.
    void loginNowNeedsBothFields()
    {
        Rig rig;
        test::FakeSecretStore keyring;
        SignOn signOn(rig.settings, keyring, rig.browser, rig.prompts);
        AutoLoginDialog dialog(signOn, rig.prompts, nullptr);
        auto* loginNow = child<QPushButton>(dialog, u"AutoLoginButton"_qs);
        QVERIFY(!loginNow->isEnabled());
        child<QLineEdit>(dialog, u"txtUserName"_qs)->setText(u"ann"_qs);
        QVERIFY(!loginNow->isEnabled());
        child<QLineEdit>(dialog, u"txtPassword"_qs)->setText(u"pw"_qs);
        QVERIFY(loginNow->isEnabled());
        // The password field masks what is typed.
        QCOMPARE(child<QLineEdit>(dialog, u"txtPassword"_qs)->echoMode(), QLineEdit::Password);
    }

    void showsWhereItSignsOn_data()
    {
        // An empty origin means no Hosts entry is written, so the dialog falls back to its default
        // origin.
        QTest::addColumn<QString>("origin"); // empty: none in the settings
        QTest::addColumn<QString>("shown");
        QTest::newRow("familysearch.org")
            << QString() << u"Signs on at https://www.familysearch.org"_qs;
        // An origin that only begins with the expected host name is still shown in full, with a
        // note that it is not that site.
        QTest::newRow("another site")
            << u"https://www.familysearch.org.evil.example"_qs
            << u"Signs on at https://www.familysearch.org.evil.example (not familysearch.org)"_qs;
    }
    void showsWhereItSignsOn()
    {
        QFETCH(QString, origin);
        Rig rig;
        // Only rows with an origin write the setting, so the first row shows the built-in default.
        if (!origin.isEmpty())
            rig.settings.setValue(u"Hosts", u"FamilySearch", origin);
        test::FakeSecretStore keyring;
        SignOn signOn(rig.settings, keyring, rig.browser, rig.prompts);
        AutoLoginDialog dialog(signOn, rig.prompts, nullptr);
        QTEST(child<QLabel>(dialog, u"lblHost"_qs)->text(), "shown");
    }

    // Cancel must store neither the password in the secret store nor the user name in the settings
    // file.
    void cancelStoresNothing()
    {
        Rig rig;
        test::FakeSecretStore keyring;
        SignOn signOn(rig.settings, keyring, rig.browser, rig.prompts);
        AutoLoginDialog dialog(signOn, rig.prompts, nullptr);
        child<QLineEdit>(dialog, u"txtUserName"_qs)->setText(u"ann"_qs);
        child<QLineEdit>(dialog, u"txtPassword"_qs)->setText(u"pw"_qs);
        child<QPushButton>(dialog, u"CancelButton"_qs)->click();
        QVERIFY(keyring.secrets.isEmpty());
        QVERIFY(!rig.iniText().contains("ann"));
    }
};

// QTEST_MAIN supplies main() and the application object that the dialogs need.
QTEST_MAIN(TestKeyring)
#include "test_keyring.moc"
