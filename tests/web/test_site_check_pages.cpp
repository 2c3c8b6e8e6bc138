// Tools > Check Sites with the real browser window: pages served on 127.0.0.1 that give each
// outcome the check reports.

#include "shell/browser.h"
#include "shell/site_check.h"
#include "tests/support/bounds.h"
#include "tests/support/fixture_server.h"
#include "tests/support/site_check_run.h"
#include "web/web_browser_window.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kSearchForm = "<html><body><form action='/found' method='get'>"
                               "<input name='surname'><input type='submit' name='go' value='Go'>"
                               "</form></body></html>";
// The same site after a redesign: its fields have new names.
const QByteArray kChangedForm = "<html><body><form action='/found' method='get'>"
                                "<input name='lastName'><button id='search'>Search</button>"
                                "</form></body></html>";

struct Rig
{
    FixtureServer server;
    WebBrowserFactory factory{5s};
    Browser browser{factory, [] { return Text(); }};

    Rig()
    {
        server.page(u"/"_qs, "<html><body>Welcome to the archive</body></html>");
        server.page(u"/results"_qs, "<html><body><table><tr><td>KELLY, Mary</td><td>1850"
                                    "</td></tr></table></body></html>");
        server.page(u"/none"_qs, "<html><body><p>No results found for KELLY.</p></body></html>");
        server.answer(u"/moved"_qs, {302, {}, "text/html", "/"});
        server.page(u"/form"_qs, kSearchForm);
        server.page(u"/found"_qs, "<html><body>Your search did not match any records."
                                  "</body></html>");
        server.page(u"/changed"_qs, kChangedForm);
        // A site's own page for an address that is gone, long enough that the engine shows it
        // rather than an error page of its own
        server.answer(u"/removed"_qs, {410, "<html><body><h1>This page has been removed</h1>" +
                                                QByteArray(2000, ' ') + "</body></html>"});
        server.answer(u"/never"_qs, {200, {}, {}, {}, true});
    }

    SiteProbe page(const QString& path) const
    {
        return {100, SearchKind::AnyEvent, path, server.address(path).toString()};
    }
    SiteProbe form(const QString& path) const
    {
        const PageForm form{
            server.address(path).toString(), {{u"surname"_qs, false, u"KELLY"_qs}}, u"go"_qs};
        return {400, SearchKind::AnyEvent, path, form};
    }

    // The outcomes of checking probes, in order; nothing when the check did not end.
    std::optional<QList<SiteOutcome>> check(std::vector<SiteProbe> probes,
                                            std::chrono::milliseconds limit)
    {
        SiteCheck siteCheck(browser, {0ms, limit});
        return test::runToTheEnd(siteCheck, std::move(probes));
    }
};

} // namespace

class TestSiteCheckPages : public QObject
{
    Q_OBJECT

private slots:
    void givesEachOutcome()
    {
        Rig rig;
        QVERIFY(rig.server.listening());
        const auto answered =
            rig.check({rig.page(u"/results"_qs), rig.page(u"/none"_qs), rig.page(u"/moved"_qs),
                       rig.page(u"/gone"_qs), rig.page(u"/removed"_qs), rig.form(u"/changed"_qs),
                       rig.form(u"/form"_qs)},
                      kEventBound * 1ms);
        QVERIFY(answered);
        QCOMPARE(*answered, QList<SiteOutcome>({SiteOutcome::Results, SiteOutcome::NoResults,
                                                SiteOutcome::MovedHome, SiteOutcome::NotFound,
                                                SiteOutcome::NotFound, SiteOutcome::FieldsMissing,
                                                SiteOutcome::NoResults}));
        // The form was sent with its value
        QVERIFY(rig.server.requests.contains(u"/found?surname=KELLY&go=Go"_qs));

        // A server that takes the connection and never answers, with a short limit
        const auto silent = rig.check({rig.page(u"/never"_qs)}, 500ms);
        QVERIFY(silent);
        QCOMPARE(*silent, QList<SiteOutcome>{SiteOutcome::NoAnswer});
        rig.browser.closeWindow();
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestSiteCheckPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_site_check_pages.moc"
