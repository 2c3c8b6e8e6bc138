// The whole ordinance path with the real browser window: an ordinance record page served on
// 127.0.0.1 for the highlighted person, Family Detail beside it, Update, OK and the saved file.

#include "tests/support/bounds.h"
#include "tests/support/browser_waits.h"
#include "tests/support/fixture_server.h"
#include "tests/support/session_services.h"
#include "ui/main_window.h"
#include "web/web_browser_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;
using namespace std::chrono_literals;

namespace {

// The record as the site lays it out: the text the reader looks for, in the page's own lines.
const QByteArray kRecordPage = "<html><head><title>Ordinance Record</title></head><body><pre>"
                               "Ordinance Record\n\n\n\n\n"
                               "JOHN ASHDOWN Family Group Record\n"
                               "Birth: 4 JUL 1850  Boston, Suffolk, Massachusetts\n"
                               "Father: WILLIAM ASHDOWN Family\n"
                               "Mother: SARAH PIKE Family\n"
                               " Spouse: MARY COLE Family\n"
                               "Baptism: 12 MAR 1994  SLAKE\n"
                               "Endowment: 5 APR 1994\n"
                               "Sealing to Parents: 20 MAY 1994  PROVO\n"
                               "Sealing to Spouse: 3 JUN 1990  LOGAN\n"
                               "</pre></body></html>";

// Reads the whole file as bytes, or gives an empty array when it cannot be opened, so a save that
// wrote nothing fails the content checks below instead of aborting the test.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One end-to-end Qt Test case: it loads a family file into the main window, shows a record page
// from a local fixture server, applies it through Family Detail and checks the ordinance update
// file that is saved.
class TestOrdinancePath : public QObject
{
    Q_OBJECT

private slots:
    void recordToUpdateFile()
    {
        FixtureServer server;
        QVERIFY(server.listening());
        // Points the Hosts/FamilySearch setting at the fixture server's origin, so the session's
        // record host is the local server that answers /ordinances/I1 with kRecordPage.
        server.page(u"/ordinances/I1"_qs, kRecordPage);
        FakeSessionServices fakes;
        fakes.settings.setValue(u"Hosts", u"FamilySearch", server.origin().toString());
        WebBrowserFactory browsers(5s);
        QTemporaryDir dir;
        const QString gedcom = dir.filePath(u"ashdown.ged"_qs);
        // The test works on a copy in a temporary directory so the saved .OUP lands beside it and
        // is removed with it; QFile::copy fails if the target already exists.
        QVERIFY(QFile::copy(QStringLiteral(KINSCOPE_TEST_FILES "/ordinances.ged"), gedcom));

        MainWindow window(fakes.services(fakes.settings, browsers));
        window.show();
        window.load(gedcom);
        Session& session = window.session();
        // Loading finishes later, so the test waits, within kEventBound, until the session is no
        // longer loading before it touches persons.
        QTRY_VERIFY_WITH_TIMEOUT(!session.isLoading(), test::kEventBound);

        // John is highlighted while his record loads.
        session.highlight(1);
        const QUrl record = server.address(u"/ordinances/I1"_qs);
        session.web().browser().openWindow().navigate(record);
        // The page must report Loaded within 20 seconds, and the browser must then stop loading,
        // before the dialog reads the page.
        QCOMPARE(test::waitForPage(session.web().browser(), record, 20s), PageWait::Loaded);
        QTRY_VERIFY_WITH_TIMEOUT(!session.web().browser().pageLoading(), test::kEventBound);

        window.findChild<QAction*>(u"mnuViewFamilyDetails"_qs)->trigger();
        auto* dialog = window.findChild<QDialog*>(u"frmFamilyDetail"_qs);
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), test::kEventBound);
        // The IGI frame and the names taken from the page show that the record was matched to John
        // and his spouse Mary Cole.
        QVERIFY(dialog->findChild<QGroupBox*>(u"frameIGI"_qs)->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>(u"lblPersonIGI"_qs)->text(), u"John Ashdown"_qs);
        QCOMPARE(dialog->findChild<QLabel*>(u"lblSpouseIGI"_qs)->text(), u"Mary Cole"_qs);
        // The file's own sealing to his wife stays.
        QVERIFY(!dialog->findChild<QCheckBox*>(u"chkBxSSTemple"_qs)->isChecked());
        // Update applies the page's ordinances and OK closes the dialog, after which grid row 1
        // must be marked.
        dialog->findChild<QPushButton*>(u"cmdUpdate"_qs)->click();
        dialog->findChild<QPushButton*>(u"cmdOK"_qs)->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(session.grid().isMarked(1));

        const QString saved = dir.filePath(u"ashdown.OUP"_qs);
        // The fake file dialog answers with this path, so the save needs no real dialog, and the
        // check below confirms that the path was offered.
        fakes.files.paths = {saved};
        QAction* save = window.findChild<QAction*>(u"mnuFileSaveOUP"_qs);
        QVERIFY(save->isEnabled());
        save->trigger();
        QCOMPARE(fakes.files.saveDialogs.size(), 1);
        QVERIFY(fakes.files.saveDialogs[0].contains(saved));
        // The prompt holds the title and the text joined by '|'. The count of 3 is baptism,
        // endowment and sealing to parents; the sealing to spouse is left out because its box
        // stayed unchecked.
        QCOMPARE(fakes.prompts.shown, QStringList{u"Ordinance Update File Created|"
                                                  u"Individuals Updated: 1\r\n"
                                                  u"Marriages Update: 0\r\n"
                                                  u"Ordinances Updated : 3"_qs});
        const QByteArray text = contents(saved);
        QVERIFY(text.startsWith("0 HEAD\r\n1 SOUR Kinscope\r\n"));
        QVERIFY(text.endsWith("\r\n0 TRLR\r\n"));
        // Page values are rewritten as GEDCOM: 4 JUL 1850 becomes 4 Jul 1850, each ordinance cites
        // @S1@, and the parents carry names with an empty RIN.
        const QByteArray individual = "0 @I1@ ODM\r\n1 INDI\r\n2 RIN 1\r\n"
                                      "2 NAME John  /ASHDOWN/\r\n3 SURN ASHDOWN\r\n"
                                      "3 GIVN John \r\n2 SEX M\r\n2 EVEN\r\n3 TYPE BIRT\r\n"
                                      "3 DATE 4 Jul 1850\r\n"
                                      "2 BAPL\r\n3 DATE 12 Mar 1994\r\n3 TEMP SLAKE\r\n"
                                      "3 SOUR @S1@\r\n"
                                      "2 ENDL\r\n3 DATE 5 Apr 1994\r\n3 SOUR @S1@\r\n"
                                      "2 SLGC \r\n3 DATE 20 May 1994\r\n3 TEMP PROVO\r\n"
                                      "3 SOUR @S1@\r\n"
                                      "3 FAM\r\n4 RIN 2\r\n"
                                      "3 FATH\r\n4 RIN \r\n4 SURN ASHDOWN\r\n4 GIVN William \r\n"
                                      "3 MOTH\r\n4 RIN \r\n4 SURN PIKE\r\n4 GIVN Sarah \r\n"
                                      "0 @S1@ SOUR\r\n";
        QVERIFY2(text.contains(individual), text.constData());
        // A successful save clears the pending-updates flag.
        QVERIFY(!session.tables().OrdinanceUpdatesPending);
        window.close();
    }
};

int main(int argc, char* argv[])
{
    // This attribute takes effect only when it is set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestOrdinancePath test;
    // qExec runs each private slot as a test and returns the number of failures as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "test_ordinance_path.moc"
