// The browser window for real: QtWebEngine against a fixture server on 127.0.0.1.

#include "shell/browser.h"
#include "shell/browser_commands.h"
#include "shell/session.h"
#include "shell/sign_on.h"
#include "tests/support/bounds.h"
#include "tests/support/browser_waits.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_research_prompts.h"
#include "tests/support/fake_services.h"
#include "tests/support/fixture_server.h"
#include "tests/support/session_services.h"
#include "ui/main_window.h"
#include "web/browser_widget.h"
#include "web/web_browser_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QWebEngineView>

using namespace kinscope;
using namespace std::chrono_literals;

namespace {

const QByteArray kTextPage =
    "<html><head><title>Text</title></head><body>"
    "<div>First line</div><div>\xc5\xbd"
    "ofie Dvo\xc5\x99\xc3\xa1kov\xc3\xa1 \xe2\x80\x94 "
    "\xe2\x80\x9cthe Aged\xe2\x80\x9d</div><div>\xd0\xa2\xd1\x80\xd0\xb5\xd1\x82\xd1\x8c\xd1\x8f"
    "</div></body></html>";

const QByteArray kFormPage = "<html><body><form action='/results' method='get'>"
                             "<input name='surname' value='old'>"
                             "<select name='county'><option>A</option><option>B</option>"
                             "<option>C</option></select>"
                             "<input type='submit' name='search' value='Go'>"
                             "</form></body></html>";

// The sign-on page: the user name field has the focus, as on the real site. The decoy field
// is inside the form, so what it holds comes back with the submission.
const QByteArray kSignOnPage =
    "<html><head><title>FamilySearch Internet - Sign On</title></head><body>"
    "<form action='/ENG/Login/welcome' method='get'>"
    "<input name='username' autofocus><input name='password' type='password'>"
    "<input name='decoy' tabindex='-1'><input type='submit' value='Sign On'>"
    "</form></body></html>";

// The FreeBMD search form, with two buttons of the name the search clicks.
const QByteArray kFreeBmdPage =
    "<html><body><form action='/cgi/information' method='get'>"
    "<select name='Type'><option>All Types</option><option>Births</option>"
    "<option>Deaths</option><option>Marriages</option></select>"
    "<input name='Surname'><input name='given'><input name='start' value='1837'>"
    "<select name='sq'><option value='1'>Mar</option><option value='2'>Jun</option>"
    "<option value='3'>Sep</option></select><input name='End' value='1983'>"
    "<input type='submit' name='Action' value='Find'>"
    "<input type='submit' name='Action' value='Count'>"
    "</form></body></html>";

// The new FreeBMD site's search form: its elements found by id, as the current sites fill them.
// The real form posts; this one sends its fields in the address for the server to record.
const QByteArray kNewFreeBmdPage =
    "<html><body><form action='/search_queries' method='get'>"
    "<input name='search_query[last_name]' id='last_name'>"
    "<input name='search_query[first_name]' id='first_name'>"
    "<input name='search_query[start_year]' id='from_year'>"
    "<select name='search_query[start_quarter]' id='from_quarter'><option value='1'>Mar</option>"
    "<option value='2'>Jun</option><option value='3'>Sep</option><option value='4'>Dec</option>"
    "</select><input name='search_query[end_year]' id='to_year'>"
    "<select name='search_query[end_quarter]' id='to_quarter'><option value='1'>Mar</option>"
    "<option value='4'>Dec</option></select><input name='search_query[region]'>"
    "<input type='submit' id='search_form_submit' value='Search'>"
    "</form></body></html>";

// A browser over the web engine with the fixture server's origin for FamilySearch.
struct Rig
{
    test::FixtureServer server;
    test::MemorySettings settings;
    test::FakeSecretStore secrets;
    WebBrowserFactory factory{5s};
    Text highlighted = "42";
    Browser browser{factory, [this] { return highlighted; }};
    test::FakePrompts prompts;
    SignOn signOn{settings, secrets, browser, prompts, {150ms, 400ms}};

    Rig()
    {
        server.page(u"/text.html"_qs, kTextPage);
        server.page(u"/form.html"_qs, kFormPage);
        server.page(u"/results"_qs, "<html><body>Results</body></html>");
        server.page(u"/ENG/Login/signon.asp"_qs, kSignOnPage);
        server.page(u"/ENG/Login/welcome"_qs, "<html><body>Welcome</body></html>");
        server.answer(u"/never"_qs, {200, {}, {}, {}, true});
        server.answer(u"/redirect"_qs, {302, {}, "text/html", "/text.html"});
        settings.setValue(u"Hosts", u"FamilySearch", server.origin().toString());
        settings.setValue(u"Settings", u"PageWaitSeconds", u"10"_qs);
    }

    // Opens address in the browser window and waits for it.
    std::optional<PageWait> open(const QUrl& address, std::chrono::milliseconds limit = 10s)
    {
        browser.openWindow().navigate(address);
        return test::waitForPage(browser, address, limit);
    }

    // The form fields of the first request the server had for path.
    std::optional<QUrlQuery> requestFor(const QString& path) const
    {
        for (const QString& target : server.requests) {
            if (!target.startsWith(path + u'?'))
                continue;
            QString query = target.mid(path.size() + 1);
            query.replace(u'+', u"%20"_qs); // a form's space; its own '+' comes as %2B
            return QUrlQuery(query);
        }
        return std::nullopt;
    }
};

// A session over the rig's browser with the couple's file open and Mary highlighted; the FreeBMD
// form is at /cgi/search.pl, the web search at /search.
struct SearchRig
{
    explicit SearchRig(Rig& rig)
        : session({rig.settings, fake.prompts, fake.files, fake.desktop, rig.factory, rig.secrets,
                   fake.downloader, fake.research,
                   fake.researchDir.filePath(u"research.sqlite"_qs)})
    {
        rig.settings.setValue(u"Settings", u"SearchAddresses", u"AsDesigned"_qs);
        for (const char16_t* site : {u"FreeBMD", u"Google"})
            rig.settings.setValue(u"Hosts", site, rig.server.origin().toString());
        session.openFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"));
    }
    bool ready() const { return !session.isLoading() && session.highlightedPerson() == 1; }
    // A death search for Mary, on FreeBMD's form.
    void freeBmdSearch()
    {
        session.search().selectResource(400);
        session.search().search(SearchKind::Children);
    }

    test::FakeSessionServices fake;
    Session session;
};

// The page's answer to one call, waited for.
std::optional<QString> textOf(const std::function<void(TextAnswer)>& call)
{
    std::optional<std::optional<QString>> answer;
    call([&](const std::optional<QString>& text) { answer = text; });
    static_cast<void>(QTest::qWaitFor([&] { return answer.has_value(); }, test::kEventBound));
    return answer.value_or(std::nullopt);
}

QToolButton* button(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<QToolButton*>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

bool doneBy(const std::function<void(DoneAnswer)>& call)
{
    std::optional<bool> answer;
    call([&](bool done) { answer = done; });
    static_cast<void>(QTest::qWaitFor([&] { return answer.has_value(); }, test::kEventBound));
    return answer.value_or(false);
}

} // namespace

class TestBrowserWindow : public QObject
{
    Q_OBJECT

private slots:
    void navigationKeepsTheFlags()
    {
        Rig rig;
        QVERIFY(rig.server.listening());
        rig.browser.setPageLoading(true);
        rig.browser.createWindow();
        QVERIFY(rig.browser.isOpen());
        QVERIFY(rig.browser.window()->isVisible());

        const QUrl address = rig.server.address(u"/text.html"_qs);
        rig.browser.window()->navigate(address);
        QVERIFY(!rig.browser.window()->isLoaded());
        QCOMPARE(test::waitForPage(rig.browser, address, 10s), PageWait::Loaded);
        QCOMPARE(rig.browser.window()->url(), address);
        QVERIFY(rig.browser.window()->loadSucceeded());
        QVERIFY(!rig.browser.pageLoading());
        QCOMPARE(rig.browser.rinOfPage(), Text("42"));

        // The user closes the window
        auto* window = dynamic_cast<WebBrowserWindow*>(rig.browser.window());
        QVERIFY(window);
        window->widget()->close();
        QVERIFY(!rig.browser.isOpen());
        QVERIFY(!rig.browser.window());
        QTest::qWait(50); // the closed window goes once events run
    }

    void pageTextIsUnicodeInCrLfLines()
    {
        Rig rig;
        QCOMPARE(rig.open(rig.server.address(u"/text.html"_qs)), PageWait::Loaded);
        BrowserWindow& window = *rig.browser.window();
        QCOMPARE(textOf([&](const TextAnswer& answer) { window.readPageText(answer); }),
                 QString::fromUtf8("First line\r\n\xc5\xbd"
                                   "ofie Dvo\xc5\x99\xc3\xa1kov\xc3\xa1 "
                                   "\xe2\x80\x94 \xe2\x80\x9cthe Aged\xe2\x80\x9d\r\n"
                                   "\xd0\xa2\xd1\x80\xd0\xb5\xd1\x82\xd1\x8c\xd1\x8f"));
    }

    // The user closes the window while Kinscope waits for the page's answer: the owner lets
    // go of the window there and then, and the answer, when it comes, must go nowhere.
    void closedWhileThePageAnswers()
    {
        Rig rig;
        // A page that keeps its script thread busy, so its answer comes late.
        rig.server.page(u"/busy.html"_qs,
                        "<html><body>Busy<script>setInterval(function() {"
                        " var t = Date.now(); while (Date.now() - t < 300) {} }, 0);"
                        "</script></body></html>");
        QCOMPARE(rig.open(rig.server.address(u"/busy.html"_qs)), PageWait::Loaded);
        auto* window = dynamic_cast<WebBrowserWindow*>(rig.browser.window());
        QVERIFY(window);
        const QPointer<BrowserWidget> widget = window->widget();
        bool answered = false;
        window->readPageText([&](const std::optional<QString>&) { answered = true; });
        widget->close();
        QVERIFY(!rig.browser.window());
        // The page's own answer, or the end of the answer limit, would have come by now
        QTRY_VERIFY_WITH_TIMEOUT(!widget, test::kEventBound);
        QTest::qWait(50);
        QVERIFY(!answered);
    }

    void fillsAndSubmitsNamedFormElements()
    {
        Rig rig;
        QCOMPARE(rig.open(rig.server.address(u"/form.html"_qs)), PageWait::Loaded);
        BrowserWindow& window = *rig.browser.window();
        const auto value = [&](const QString& name) {
            return textOf([&](const TextAnswer& answer) { window.readElementValue(name, answer); });
        };
        QCOMPARE(value(u"surname"_qs), u"old"_qs);
        QVERIFY(doneBy([&](const DoneAnswer& done) {
            window.setElementValue(u"surname"_qs, u"Dvo\u0159\u00e1k \"'</script>"_qs, done);
        }));
        QVERIFY(doneBy(
            [&](const DoneAnswer& done) { window.setSelectedIndex(u"county"_qs, 2, done); }));
        QCOMPARE(value(u"county"_qs), u"C"_qs);
        // Names and values are data, never script
        QCOMPARE(value(u"x') || alert(1) || ('"_qs), std::nullopt);
        QVERIFY(!doneBy(
            [&](const DoneAnswer& done) { window.setElementValue(u"missing"_qs, u"x"_qs, done); }));
        QVERIFY(!doneBy([&](const DoneAnswer& done) { window.clickElement(u"missing"_qs, done); }));

        QVERIFY(doneBy([&](const DoneAnswer& done) { window.clickElement(u"search"_qs, done); }));
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestFor(u"/results"_qs).has_value(), test::kEventBound);
        const QUrlQuery query = *rig.requestFor(u"/results"_qs);
        QCOMPARE(query.queryItemValue(u"surname"_qs, QUrl::FullyDecoded),
                 u"Dvo\u0159\u00e1k \"'</script>"_qs);
        QCOMPARE(query.queryItemValue(u"county"_qs), u"C"_qs);
    }

    void waitsEndAtTheirBound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("closeMeanwhile");
        QTest::addColumn<int>("result");
        QTest::newRow("never loads") << u"/never"_qs << false << int(PageWait::TimedOut);
        QTest::newRow("redirected") << u"/redirect"_qs << false << int(PageWait::Elsewhere);
        QTest::newRow("closed meanwhile") << u"/never"_qs << true << int(PageWait::Closed);
    }
    void waitsEndAtTheirBound()
    {
        QFETCH(QString, path);
        QFETCH(bool, closeMeanwhile);
        QFETCH(int, result);
        Rig rig;
        rig.browser.createWindow();
        if (closeMeanwhile)
            QTimer::singleShot(200, [&] {
                dynamic_cast<WebBrowserWindow*>(rig.browser.window())->widget()->close();
            });
        // A wait that should end at once gets a bound of an hour: if it waited for its bound,
        // the test's watchdog would fail it, however busy the machine
        const bool timesOut = result == int(PageWait::TimedOut);
        QElapsedTimer clock;
        clock.start();
        const auto ended = rig.open(rig.server.address(path), timesOut ? 1500ms : 1h);
        QVERIFY(ended);
        QCOMPARE(int(*ended), result);
        if (timesOut)
            QVERIFY(clock.elapsed() >= 1500);
        QTest::qWait(50);
    }

    void splitPlacesTheBrowserWindow()
    {
        Rig rig;
        test::FakePrompts prompts;
        test::FakeDesktop desktop;
        test::FakeDownloader downloader;
        BrowserCommands commands(
            {rig.settings, prompts, desktop, rig.factory, rig.secrets, downloader}, {}, QString());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect main = commands.applySplit(ScreenSplit::Vertical, screen, 15, 15);
        QVERIFY(!main.isEmpty());
        const QRect expected(screen.left() + screen.width() / 2, screen.top(),
                             screen.width() - screen.width() / 2, screen.height());
        QCOMPARE(commands.browser().window()->geometry().topLeft(), expected.topLeft());
        QTRY_COMPARE_WITH_TIMEOUT(commands.browser().window()->geometry(), expected,
                                  test::kEventBound);
        QCOMPARE(main.left(), screen.left());
    }

    // The address line and the buttons above the page, and the window's title.
    void addressLineButtonsAndTitle()
    {
        Rig rig;
        rig.server.page(u"/untitled.html"_qs, "<html><body>No title</body></html>");
        test::FakePrompts prompts;
        test::FakeDesktop desktop;
        test::FakeDownloader downloader;
        BrowserCommands commands(
            {rig.settings, prompts, desktop, rig.factory, rig.secrets, downloader}, {}, QString());
        Browser& browser = commands.browser();
        const QUrl first = rig.server.address(u"/text.html"_qs);
        const QUrl second = rig.server.address(u"/untitled.html"_qs);
        for (const QUrl& address : {first, second}) {
            browser.openWindow().navigate(address);
            QCOMPARE(test::waitForPage(browser, address, 10s), PageWait::Loaded);
        }
        const BrowserWidget* const window =
            dynamic_cast<WebBrowserWindow*>(browser.window())->widget();
        const auto* address = window->findChild<QLineEdit*>(u"txtAddress"_qs);
        QVERIFY(address);
        QVERIFY(address->isReadOnly());
        // The controls fit a vertical split of a small screen; what does not fit overflows
        QVERIFY(window->minimumSizeHint().width() <= 400);
        // A page without a title is named by its host
        QCOMPARE(address->text(), second.toString());
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), second.host(), test::kEventBound);

        const auto shows = [&](const QUrl& page) {
            return browser.window() && browser.window()->url() == page &&
                   browser.window()->isLoaded() && address->text() == page.toString();
        };
        button(*window, u"cmdBack"_qs)->click();
        QTRY_VERIFY_WITH_TIMEOUT(shows(first), test::kEventBound);
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), u"Text"_qs, test::kEventBound);
        button(*window, u"cmdForward"_qs)->click();
        QTRY_VERIFY_WITH_TIMEOUT(shows(second), test::kEventBound);

        const qsizetype served = rig.server.requests.count(u"/untitled.html"_qs);
        button(*window, u"cmdReload"_qs)->click();
        QTRY_VERIFY_WITH_TIMEOUT(rig.server.requests.count(u"/untitled.html"_qs) > served,
                                 test::kEventBound);
        QTRY_VERIFY_WITH_TIMEOUT(shows(second), test::kEventBound);

        button(*window, u"cmdCopyAddress"_qs)->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), second.toString());
        button(*window, u"cmdOpenInSystemBrowser"_qs)->click();
        QCOMPARE(desktop.browsed, QList<QUrl>{second});
        QVERIFY(prompts.shown.isEmpty());
    }

    // Start-up without the sign-on page opens no browser window; a search opens it where the
    // split puts it, and so again once the user has closed it. Without a split it comes back
    // as the user left it.
    void startsWithoutTheSignOnPage_data()
    {
        QTest::addColumn<ScreenSplit>("split");
        QTest::newRow("horizontal") << ScreenSplit::Horizontal;
        QTest::newRow("none") << ScreenSplit::None;
    }
    void startsWithoutTheSignOnPage()
    {
        QFETCH(ScreenSplit, split);
        Rig rig;
        rig.settings.setValue(u"Login Details", u"SignOnAtStart", u"0"_qs);
        rig.settings.setValue(u"Settings", u"ScreenSplit", QString::number(int(split)));
        rig.settings.setValue(u"Settings", u"SearchAddresses", u"AsDesigned"_qs);
        rig.settings.setValue(u"Hosts", u"Google", rig.server.origin().toString());
        rig.server.page(u"/search"_qs, kTextPage);
        test::FakeSessionServices fake;
        MainWindow window(fake.services(rig.settings, rig.factory));
        Session& session = window.session();
        window.load({});
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!session.web().holdingBrowser(), test::kEventBound);
        QVERIFY(!session.web().browser().window());
        QVERIFY(rig.server.requests.filter(u"/ENG/Login/"_qs).isEmpty());

        session.openFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"));
        QTRY_VERIFY_WITH_TIMEOUT(!session.isLoading(), test::kEventBound);
        const auto searched = [&] {
            session.search().search(GeneralSearch::Web);
            return QTest::qWaitFor(
                [&] {
                    const BrowserWindow* shown = session.web().browser().window();
                    return shown && shown->isLoaded() && !session.web().browser().pageLoading();
                },
                test::kEventBound);
        };
        QVERIFY(searched());
        const QRect place =
            splitPlacement(split, window.screen()->availableGeometry(), 15, 15).browser;
        QTRY_COMPARE_WITH_TIMEOUT(session.web().browser().window()->geometry(), place,
                                  test::kEventBound);

        // The user moves and sizes the window, then closes it
        BrowserWidget* widget =
            dynamic_cast<WebBrowserWindow*>(session.web().browser().window())->widget();
        widget->move(place.topLeft() + QPoint(20, 30));
        widget->resize(640, 480);
        const QRect userPlace = session.web().browser().window()->geometry();
        QCOMPARE(userPlace.topLeft(), place.topLeft() + QPoint(20, 30));
        widget->close();
        QVERIFY(!session.web().browser().window());
        QVERIFY(searched());
        QTRY_COMPARE_WITH_TIMEOUT(session.web().browser().window()->geometry(),
                                  split == ScreenSplit::None ? userPlace : place,
                                  test::kEventBound);
        window.close();
    }

    void signsOnIntoTheSignOnPageOnly()
    {
        Rig rig;
        const QString userName = u"Zo\u00eb {ann}+1"_qs;
        const QString password = u"p{w}+^%~() \u00e9x"_qs;
        rig.settings.setValue(u"Login Details", u"AutoLoginEnabled", u"1"_qs);
        rig.settings.setValue(u"Login Details", u"UserName", userName);
        rig.secrets.secrets.insert(passwordSecretKey(), password);

        // As at start-up: the automatic sign-on waits for the page it opened
        rig.signOn.openSignOnPage();
        QVERIFY(test::signOnEnds(rig.signOn, [&] { rig.signOn.signOnAutomatically(); }));
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestFor(u"/ENG/Login/welcome"_qs).has_value(),
                                 test::kEventBound);
        const QUrlQuery query = *rig.requestFor(u"/ENG/Login/welcome"_qs);
        QCOMPARE(query.queryItemValue(u"username"_qs, QUrl::FullyDecoded), userName);
        QCOMPARE(query.queryItemValue(u"password"_qs, QUrl::FullyDecoded), password);
        QCOMPARE(query.queryItemValue(u"decoy"_qs, QUrl::FullyDecoded), QString());
    }

    // A death search for Mary: her married surname, with its '&', goes into the form as text.
    void fillsAndSubmitsTheFreeBmdForm()
    {
        Rig rig;
        rig.settings.setValue(u"Settings", u"SearchAddresses", u"Classic"_qs);
        rig.server.page(u"/cgi/search.pl"_qs, kFreeBmdPage);
        rig.server.page(u"/cgi/information"_qs, "<html><body>Found</body></html>");
        rig.settings.setValue(u"Hosts", u"FreeBMD", rig.server.origin().toString());
        test::FakeSessionServices fake;
        Session session(fake.services(rig.settings, rig.factory));
        session.openFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"));
        QTRY_VERIFY_WITH_TIMEOUT(!session.isLoading(), test::kEventBound);
        QCOMPARE(session.highlightedPerson(), 1);

        session.search().selectResource(400);
        session.search().search(SearchKind::Children);
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestFor(u"/cgi/information"_qs).has_value(),
                                 test::kEventBound);
        const QUrlQuery query = *rig.requestFor(u"/cgi/information"_qs);
        QCOMPARE(query.queryItemValue(u"Type"_qs), u"Deaths"_qs);
        QCOMPARE(query.queryItemValue(u"Surname"_qs, QUrl::FullyDecoded), u"JONES & SON"_qs);
        QCOMPARE(query.queryItemValue(u"given"_qs), u"Mary"_qs);
        QCOMPARE(query.queryItemValue(u"start"_qs), u"1920"_qs);
        QCOMPARE(query.queryItemValue(u"sq"_qs), u"1"_qs);
        QCOMPARE(query.queryItemValue(u"End"_qs), u"1922"_qs);
        QCOMPARE(query.allQueryItemValues(u"Action"_qs), QStringList{u"Find"_qs});
        QVERIFY(fake.prompts.shown.isEmpty());
    }

    // The current sites: a search the site reads from its address, with blanks as %20 and as
    // '+', and a search through the new FreeBMD site's form. The values arrive as they are, and
    // a search that leaves a page still loading ends as its own page arrives.
    void searchesTheCurrentSites()
    {
        Rig rig;
        for (const char16_t* site : {u"Google", u"FreeBMD2"})
            rig.settings.setValue(u"Hosts", site, rig.server.origin().toString());
        // The records page never comes: the next search replaces a load under way.
        rig.server.answer(u"/search/record/results"_qs, {200, {}, {}, {}, true});
        rig.server.page(u"/search"_qs, "<html><body>Web</body></html>");
        rig.server.page(u"/search_queries/new"_qs, kNewFreeBmdPage);
        rig.server.page(u"/search_queries"_qs, "<html><body>Found</body></html>");
        test::FakeSessionServices fake;
        Session session(fake.services(rig.settings, rig.factory));
        session.search().currentSites().setPath(QString());
        session.openFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"));
        QTRY_VERIFY_WITH_TIMEOUT(!session.isLoading(), test::kEventBound);

        session.search().selectResource(1);
        session.search().search(SearchKind::Birth);
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestFor(u"/search/record/results"_qs).has_value(),
                                 test::kEventBound);
        const QUrlQuery records = *rig.requestFor(u"/search/record/results"_qs);
        QCOMPARE(records.queryItemValue(u"q.givenName"_qs, QUrl::FullyDecoded), u"Mary Élise"_qs);
        QCOMPARE(records.queryItemValue(u"q.birthLikePlace"_qs, QUrl::FullyDecoded),
                 u"Copenhagen, Denmark"_qs);
        QCOMPARE(records.queryItemValue(u"q.birthLikeDate.from"_qs), u"1849"_qs);

        session.search().selectResource(700);
        session.search().search(SearchKind::Marriage);
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestFor(u"/search"_qs).has_value(), test::kEventBound);
        QCOMPARE(rig.requestFor(u"/search"_qs)->queryItemValue(u"q"_qs, QUrl::FullyDecoded),
                 u"\"Mary JONES & SON\" 1872 Boston, Suffolk, Massachusetts"_qs);
        // The engine announces no start of its own for a load that replaces one.
        QTRY_VERIFY_WITH_TIMEOUT(session.web().browser().window()->isLoaded(), test::kEventBound);

        session.search().selectResource(400);
        session.search().search(SearchKind::AnyEvent);
        QTRY_VERIFY_WITH_TIMEOUT(rig.requestFor(u"/search_queries"_qs).has_value(),
                                 test::kEventBound);
        const QUrlQuery form = *rig.requestFor(u"/search_queries"_qs);
        // The browser sends the brackets of the names escaped.
        const auto field = [&](const char16_t* name) {
            const QString key = u"search_query["_qs + QString::fromUtf16(name) + u']';
            for (const auto& [itemKey, value] : form.queryItems(QUrl::FullyDecoded)) {
                if (itemKey == key)
                    return value;
            }
            return u"(missing)"_qs;
        };
        QCOMPARE(field(u"last_name"), u"BROWN"_qs);
        QCOMPARE(field(u"first_name"), u"Mary"_qs);
        QCOMPARE(field(u"start_year"), u"1849"_qs);
        QCOMPARE(field(u"start_quarter"), u"1"_qs);
        QCOMPARE(field(u"end_year"), u"1950"_qs);
        QCOMPARE(field(u"end_quarter"), u"4"_qs);
        QCOMPARE(field(u"region"), QString());
        QVERIFY(fake.prompts.shown.isEmpty());
    }

    // The same page under another origin (the same server by another host name) gets nothing.
    void typesNothingIntoALookalike()
    {
        Rig rig;
        rig.settings.setValue(u"Login Details", u"AutoLoginEnabled", u"1"_qs);
        rig.settings.setValue(u"Login Details", u"UserName", u"ann"_qs);
        rig.secrets.secrets.insert(passwordSecretKey(), u"pw"_qs);
        QUrl lookalike = signOnAddress(rig.server.origin());
        lookalike.setHost(u"localhost"_qs);
        QCOMPARE(rig.open(lookalike), PageWait::Loaded);
        QVERIFY(!test::signOnEnds(rig.signOn, [&] { rig.signOn.signOnAutomatically(); }));
        QTest::qWait(300);
        BrowserWindow& window = *rig.browser.window();
        for (const QString& field : {u"username"_qs, u"password"_qs})
            QCOMPARE(
                textOf([&](const TextAnswer& answer) { window.readElementValue(field, answer); }),
                QString());
        QVERIFY(!rig.requestFor(u"/ENG/Login/welcome"_qs));
    }
    // The sign-on page never answers: the main window shows all the same, first, and the page
    // goes on loading beside it. A start-up that waited for the page would wait for the hour's
    // bound.
    void mainWindowShowsWithoutWaitingForTheSignOnPage()
    {
        Rig rig;
        rig.server.answer(u"/ENG/Login/signon.asp"_qs, {200, {}, {}, {}, true});
        rig.settings.setValue(u"Settings", u"PageWaitSeconds", u"3600"_qs);
        rig.settings.setValue(u"Login Details", u"AutoLoginEnabled", u"1"_qs);
        rig.settings.setValue(u"Login Details", u"UserName", u"ann"_qs);
        rig.secrets.secrets.insert(passwordSecretKey(), u"pw"_qs);
        test::FakeSessionServices fake;
        MainWindow window({rig.settings, fake.prompts, fake.files, fake.desktop, rig.factory,
                           rig.secrets, fake.downloader, fake.research,
                           fake.researchDir.filePath(u"research.sqlite"_qs)});
        Browser& browser = window.session().web().browser();
        window.load({});
        QVERIFY2(!browser.window(), "the web engine starts once the main window is on screen");
        window.show();
        QVERIFY(window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(browser.window() && browser.window()->isVisible(),
                                 test::kEventBound);
        QTRY_VERIFY_WITH_TIMEOUT(
            !rig.server.requests.filter(u"/ENG/Login/signon.asp?"_qs).isEmpty(), test::kEventBound);
        QVERIFY(browser.pageLoading());
        window.close();
    }

    // The form cannot be filled: the status line says why, and the page stays open.
    void formThatCannotBeFilledSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("page"); // empty: the server never answers
        QTest::addColumn<QString>("why");
        QTest::newRow("no form") << QByteArray("<html><body>Down for maintenance</body></html>")
                                 << u"the page has no element named \u201cType\u201d"_qs;
        QTest::newRow("never answers")
            << QByteArray() << u"the page did not finish loading within 1 second"_qs;
    }
    void formThatCannotBeFilledSaysWhy()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, why);
        Rig rig;
        rig.settings.setValue(u"Settings", u"PageWaitSeconds", u"1"_qs);
        if (page.isEmpty())
            rig.server.answer(u"/cgi/search.pl"_qs, {200, {}, {}, {}, true});
        else
            rig.server.page(u"/cgi/search.pl"_qs, page);
        SearchRig search(rig);
        QTRY_VERIFY_WITH_TIMEOUT(search.ready(), test::kEventBound);
        QSignalSpy notFilled(&search.session.search(), &SearchController::formNotFilled);
        search.freeBmdSearch();
        QVERIFY(notFilled.wait(test::kEventBound));
        const QString said = notFilled.at(0).at(0).toString();
        QVERIFY2(said.contains(u": "_qs + why + u'.'), qPrintable(said));
        QVERIFY(said.contains(u"127.0.0.1"_qs));
        QVERIFY(search.session.web().browser().window()->isVisible());
    }

    // The user closes the browser window, or starts another search, while the form is being
    // filled (the page's scripts keep it busy, so each value takes a while): the fill ends
    // there, without a word and without a crash, and nothing goes into the page that follows,
    // which has fields of the same names.
    void fillEndsWhenInterrupted_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("window closed") << true;
        QTest::newRow("another search") << false;
    }
    void fillEndsWhenInterrupted()
    {
        QFETCH(bool, closeWindow);
        Rig rig;
        QByteArray busyForm = kFreeBmdPage;
        busyForm.replace("</body>", "<script>setInterval(function() {"
                                    " var t = Date.now(); while (Date.now() - t < 200) {} }, 0);"
                                    "</script></body>");
        rig.server.page(u"/cgi/search.pl"_qs, busyForm);
        rig.server.page(u"/search"_qs, kFreeBmdPage);
        SearchRig search(rig);
        QTRY_VERIFY_WITH_TIMEOUT(search.ready(), test::kEventBound);
        QSignalSpy notFilled(&search.session.search(), &SearchController::formNotFilled);
        Browser& browser = search.session.web().browser();
        search.freeBmdSearch();
        QTRY_VERIFY_WITH_TIMEOUT(rig.server.requests.contains(u"/cgi/search.pl"_qs) &&
                                     !browser.pageLoading() && browser.window()->isLoaded(),
                                 test::kEventBound);
        if (closeWindow) {
            dynamic_cast<WebBrowserWindow*>(browser.window())->widget()->close();
            QVERIFY(!browser.window());
        } else {
            search.session.search().search(GeneralSearch::Web);
            QTRY_VERIFY_WITH_TIMEOUT(browser.window()->isLoaded() && !browser.pageLoading(),
                                     test::kEventBound);
        }
        // Time for every step the fill had left, at the busy page's pace
        QTest::qWait(2000);
        QVERIFY(notFilled.isEmpty());
        QVERIFY(!rig.requestFor(u"/cgi/information"_qs));
        if (!closeWindow) {
            BrowserWindow& window = *browser.window();
            QCOMPARE(textOf([&](const TextAnswer& answer) {
                         window.readElementValue(u"Surname"_qs, answer);
                     }),
                     QString());
        }
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestBrowserWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_browser_window.moc"
