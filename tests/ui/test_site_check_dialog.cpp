// The Check Sites report over the browser test double: its rows as the check goes, the closing
// line, Stop, and the Tools menu item that opens it.

#include "shell/browser.h"
#include "tests/support/bounds.h"
#include "tests/support/session_services.h"
#include "ui/main_window.h"
#include "ui/site_check_dialog.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;
using namespace std::chrono_literals;

namespace {

const QString kOrigin = u"https://site.test"_qs;
const QString kUserFile = u"/home/someone/.config/Kinscope/current-sites.txt"_qs;

SiteProbe probe(int code, const QString& path, const QString& entry)
{
    return {code, SearchKind::AnyEvent, entry, kOrigin + path};
}

// A browser whose pages at /moved land on the site's home page.
struct Rig
{
    // The dialog is built from browser, so browser must be declared before dialog. The check's
    // pause is set per test: 0ms lets both pages run, while 1h holds the check after the first
    // page until Stop, Close or Escape ends it.
    explicit Rig(std::chrono::milliseconds pause) : dialog(browser, {pause, 10s}, kUserFile)
    {
        factory.prepare = [](FakeBrowserWindow& window) {
            window.landing = [](const QUrl& address) {
                return address.path() == u"/moved" ? QUrl(kOrigin + u'/') : address;
            };
            // Every fake page holds this same text, whichever address it was opened at.
            window.page = u"KELLY, Mary <b>1850</b>"_qs;
        };
    }

    // Column 1 holds a row's outcome and column 2 its entry; an unchecked row has empty outcome
    // text.
    QString outcome(int row) const { return table()->item(row, 1)->text(); }
    QTableWidget* table() const { return dialog.findChild<QTableWidget*>(u"grdSites"_qs); }
    QString summary() const { return dialog.findChild<QLabel*>(u"lblSummary"_qs)->text(); }
    QPushButton* stop() const { return dialog.findChild<QPushButton*>(u"cmdStop"_qs); }

    FakeBrowserFactory factory;
    Browser browser{factory, [] { return Text(); }};
    SiteCheckDialog dialog;
};

} // namespace

class TestSiteCheckDialog : public QObject
{
    Q_OBJECT

private slots:
    void reportsEachPageAndTheEntriesToEdit()
    {
        Rig rig(0ms);
        rig.dialog.start({probe(1, u"/records"_qs, u"1 AnyEvent FamilySearch"_qs),
                          probe(302, u"/moved"_qs, u"302 AnyEvent FindAGrave"_qs)});
        // The rows exist from start() on, before any page is checked, and Stop stays enabled while
        // the check runs.
        QCOMPARE(rig.table()->rowCount(), 2);
        QCOMPARE(rig.table()->item(1, 2)->text(), u"302 AnyEvent FindAGrave"_qs);
        QVERIFY(rig.stop()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog.running(), kEventBound);

        QCOMPARE(rig.outcome(0), u"answered with results"_qs);
        QCOMPARE(rig.outcome(1), u"moved to a home page"_qs);
        // Only the entry whose page moved to the home page is listed; the page that answered with
        // results is not.
        QCOMPARE(rig.summary(), u"These entries would need an edit in "_qs + kUserFile +
                                    u": 302 AnyEvent FindAGrave."_qs);
        QVERIFY(!rig.stop()->isEnabled());
    }

    // Stop, and closing the report, end the check after the page being checked
    void stopEndsTheCheck_data()
    {
        QTest::addColumn<QString>("control"); // a button's name, or Escape
        QTest::newRow("Stop") << u"cmdStop"_qs;
        QTest::newRow("Close") << u"cmdClose"_qs;
        QTest::newRow("Escape") << QString();
    }
    void stopEndsTheCheck()
    {
        QFETCH(QString, control);
        Rig rig(1h);
        rig.dialog.show();
        rig.dialog.start({probe(1, u"/records"_qs, u"1 AnyEvent FamilySearch"_qs),
                          probe(302, u"/moved"_qs, u"302 AnyEvent FindAGrave"_qs)});
        QTRY_COMPARE_WITH_TIMEOUT(rig.outcome(0), u"answered with results"_qs, kEventBound);
        // An empty control name stands for the Escape key.
        if (control.isEmpty())
            QTest::keyClick(&rig.dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(rig.dialog.findChild<QPushButton*>(control), Qt::LeftButton);
        // The check must end on the click itself, with no wait for events.
        QVERIFY(!rig.dialog.running());
        QCOMPARE(rig.outcome(1), QString());
        QCOMPARE(rig.summary(),
                 u"Stopped after 1 of 2 pages. No entry checked would need an edit in "_qs +
                     kUserFile + u'.');
        // This gives queued events time to run, so a navigation started after Stop would show in
        // the count below.
        QTest::qWait(50);
        // One navigation means the second page was never requested.
        QCOMPARE(rig.factory.last->navigations.size(), 1);
    }

    void toolsMenuOpensTheReport()
    {
        FakeSessionServices fake;
        MainWindow window(fake.services());
        window.session().openFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"));
        // The menu item is triggered only once loading ends, since the dialog's rows come from the
        // open file's site probes.
        QTRY_VERIFY_WITH_TIMEOUT(!window.session().isLoading(), kEventBound);
        auto* item = window.findChild<QAction*>(u"mnuCheckSites"_qs);
        QVERIFY(item);
        item->trigger();
        auto* report = window.findChild<SiteCheckDialog*>(u"frmSiteCheck"_qs);
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QVERIFY(report->running());
        // There is one row per probe the session reports.
        QCOMPARE(report->findChild<QTableWidget*>(u"grdSites"_qs)->rowCount(),
                 static_cast<int>(window.session().siteProbes().size()));
        // The first page is on its way in the browser window
        QVERIFY(fake.browsers.last);
        QCOMPARE(fake.browsers.last->navigations.size(), 1);
    }
};

QTEST_MAIN(TestSiteCheckDialog)
#include "test_site_check_dialog.moc"
