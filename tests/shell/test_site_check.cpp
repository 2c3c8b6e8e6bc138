// Tools > Check Sites with the browser test double: how each page is judged, the order and
// pace of the pages, stopping, and the pages the check opens for a person of a real file.

#include "shell/browser.h"
#include "shell/session.h"
#include "shell/site_check.h"
#include "tests/support/bounds.h"
#include "tests/support/session_services.h"
#include "tests/support/site_check_run.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(kinscope::SiteOutcome)

namespace {

const QUrl kOrigin(u"https://site.test"_qs);

QUrl at(const QString& path)
{
    return QUrl(kOrigin.toString() + path);
}

SiteProbe addressProbe(const QString& path)
{
    return {100, SearchKind::AnyEvent, u"100 AnyEvent Ancestry"_qs, at(path).toString()};
}

SiteProbe formProbe()
{
    PageForm form{at(u"/form"_qs).toString(), {{u"surname"_qs, false, u"Kelly"_qs}}, u"go"_qs};
    return {400, SearchKind::AnyEvent, u"400 AnyEvent FreeBMD2"_qs, form};
}

// A browser over the test double, and a check with no pause unless a test asks for one.
struct Rig
{
    explicit Rig(SiteCheck::Timing timing = {0ms, 10s}) : check(browser, timing) {}

    FakeBrowserFactory factory;
    Browser browser{factory, [] { return Text(); }};
    SiteCheck check;

    // Runs probes to the end: the outcomes in order, or nothing when it never ended.
    std::optional<QList<SiteOutcome>> run(std::vector<SiteProbe> probes)
    {
        return test::runToTheEnd(check, std::move(probes));
    }
};

} // namespace

class TestSiteCheck : public QObject
{
    Q_OBJECT

private slots:
    void judgesEachPage_data()
    {
        QTest::addColumn<bool>("form");
        QTest::addColumn<QString>("landing"); // empty: the page never finishes
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<SiteOutcome>("outcome");

        const QStringList none;
        const QStringList fields = {u"surname"_qs, u"go"_qs};
        QTest::newRow("results") << false << u"/search"_qs << true << u"Kelly, 1850"_qs << none
                                 << SiteOutcome::Results;
        QTest::newRow("no results")
            << false << u"/search"_qs << true << u"Your search returned NO RESULTS."_qs << none
            << SiteOutcome::NoResults;
        QTest::newRow("to the home page")
            << false << u"/"_qs << true << u"Welcome"_qs << none << SiteOutcome::MovedHome;
        QTest::newRow("to another page")
            << false << u"/search/new"_qs << true << u"Kelly"_qs << none << SiteOutcome::Results;
        QTest::newRow("load error")
            << false << u"/search"_qs << false << QString() << none << SiteOutcome::NotFound;
        QTest::newRow("never loads")
            << false << QString() << true << QString() << none << SiteOutcome::NoAnswer;
        QTest::newRow("form sent")
            << true << u"/form"_qs << true << u"0 results"_qs << fields << SiteOutcome::NoResults;
        QTest::newRow("form without its field")
            << true << u"/form"_qs << true << QString() << QStringList{u"go"_qs}
            << SiteOutcome::FieldsMissing;
        QTest::newRow("form without its button")
            << true << u"/form"_qs << true << QString() << QStringList{u"surname"_qs}
            << SiteOutcome::FieldsMissing;
        QTest::newRow("form to the home page")
            << true << u"/"_qs << true << QString() << fields << SiteOutcome::MovedHome;
    }
    void judgesEachPage()
    {
        QFETCH(bool, form);
        QFETCH(QString, landing);
        QFETCH(bool, succeeded);
        QFETCH(QString, text);
        QFETCH(QStringList, elements);
        QFETCH(SiteOutcome, outcome);

        Rig rig({0ms, 300ms});
        rig.factory.prepare = [&](FakeBrowserWindow& window) {
            window.landing = [landing](const QUrl&) {
                return landing.isEmpty() ? QUrl() : at(landing);
            };
            window.succeeded = succeeded;
            window.page = text;
            window.formElements = elements;
            // The click sends the form: its results page loads
            window.onFormAction = [&window](const QString& action) {
                if (action.startsWith(u"click:"))
                    window.land(at(u"/results"_qs));
            };
        };
        const auto outcomes = rig.run({form ? formProbe() : addressProbe(u"/search"_qs)});
        QVERIFY(outcomes);
        QCOMPARE(*outcomes, QList<SiteOutcome>{outcome});
    }

    // One page at a time: the next opens only after the pause, and a stop in the pause ends
    // the check there.
    void pausesBetweenPagesAndStops()
    {
        Rig rig({1h, 10s});
        QSignalSpy checked(&rig.check, &SiteCheck::checked);
        QSignalSpy finished(&rig.check, &SiteCheck::finished);
        rig.check.start({addressProbe(u"/a"_qs), addressProbe(u"/b"_qs)});
        QVERIFY(checked.wait(kEventBound));
        QTest::qWait(50);
        QCOMPARE(rig.factory.last->navigations, QStringList{at(u"/a"_qs).toString()});
        QVERIFY(finished.isEmpty());

        rig.check.stop();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY(!rig.check.running());
        QTest::qWait(50);
        QCOMPARE(rig.factory.last->navigations.size(), 1);
        QCOMPARE(checked.size(), 1);
    }

    // A stop while a page loads, or the user closing the window, keeps no outcome for it; a
    // late load is ignored.
    void stopsWhileAPageLoads_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("stop") << false;
        QTest::newRow("window closed") << true;
    }
    void stopsWhileAPageLoads()
    {
        QFETCH(bool, closeWindow);
        Rig rig;
        rig.factory.prepare = [](FakeBrowserWindow& window) {
            window.landing = [](const QUrl&) { return QUrl(); };
        };
        QSignalSpy checked(&rig.check, &SiteCheck::checked);
        QSignalSpy finished(&rig.check, &SiteCheck::finished);
        rig.check.start({addressProbe(u"/a"_qs), addressProbe(u"/b"_qs)});
        QVERIFY(rig.check.running());
        if (closeWindow)
            rig.browser.closeWindow();
        else
            rig.check.stop();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        if (!closeWindow)
            rig.factory.last->land(at(u"/a"_qs));
        QTest::qWait(50);
        QVERIFY(checked.isEmpty());
        QCOMPARE(rig.factory.created, 1);
    }

    void runsEveryPageInOrder()
    {
        Rig rig;
        const auto outcomes =
            rig.run({addressProbe(u"/a"_qs), formProbe(), addressProbe(u"/gone"_qs)});
        QVERIFY(outcomes);
        QCOMPARE(outcomes->size(), 3);
        QCOMPARE(rig.factory.last->navigations,
                 QStringList({at(u"/a"_qs).toString(), at(u"/form"_qs).toString(),
                              at(u"/gone"_qs).toString()}));
        // The form page has no fields in the test double
        QCOMPARE(outcomes->at(1), SiteOutcome::FieldsMissing);
    }

    // The pages for Mary of the couple's file: a page per site of every resource the current
    // sites search, the entries named as the address file names them.
    void checksEveryResourceOfTheCurrentSites()
    {
        FakeSessionServices fake;
        fake.settings.setValue(u"Settings", u"SearchAddresses", u"Classic"_qs);
        Session session(fake.services());
        session.openFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"));
        QVERIFY(QTest::qWaitFor([&] { return !session.isLoading(); }, kEventBound));
        session.highlight(1);

        const std::vector<SiteProbe> probes = session.siteProbes();
        QStringList entries;
        for (const SiteProbe& probe : probes)
            entries << probe.entry;
        QVERIFY(entries.contains(u"400 AnyEvent FreeBMD2"_qs));
        QVERIFY(entries.contains(u"400 Birth FreeBMD"_qs));
        QVERIFY(entries.contains(u"1 AnyEvent FamilySearch"_qs));
        QCOMPARE(entries.count(u"301 AnyEvent WestVirginiaArchive"_qs), 1);
        QCOMPARE(entries.filter(QRegularExpression(u"^301 "_qs)).size(), 1);
        const auto form = std::ranges::find(probes, u"400 AnyEvent FreeBMD2"_qs, &SiteProbe::entry);
        QVERIFY(std::holds_alternative<PageForm>(form->target));
        // Every resource with an entry in the current set has a page
        const Addresses& current = builtInAddresses(AddressSet::Current);
        for (const SearchResource& resource : searchResources()) {
            const bool searched = std::ranges::any_of(kSearchKinds, [&](SearchKind kind) {
                return !current.entries(resource.code, kind).empty();
            });
            const bool checked = std::ranges::any_of(
                probes, [&](const SiteProbe& probe) { return probe.code == resource.code; });
            QCOMPARE(checked, searched);
        }
    }
};

QTEST_GUILESS_MAIN(TestSiteCheck)
#include "test_site_check.moc"
