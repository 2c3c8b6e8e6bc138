/*
 * Drives the application's dialogs offscreen under Qt Test: the load progress window, the file
 * properties dialog and the properties built from a loaded file, the raw file viewer, the message
 * prompts, and the splash screen. Each slot builds one widget, feeds it data or simulated input,
 * and checks child widgets it looks up by object name. The helpers read label and list text,
 * decide whether a label would render markup, and copy a fixture into a temporary directory with a
 * chosen modification time. The offscreen platform is set before QTEST_MAIN creates the
 * application, unless the environment already names a platform.
 */
#include "grid/individual_grid.h"
#include "shell/file_properties.h"
#include "tests/support/load.h"
#include "ui/progress_window.h"
#include "ui/properties_dialog.h"
#include "ui/qt_platform.h"
#include "ui/raw_file_window.h"
#include "ui/splash_screen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <ctime>
#include <functional>

using namespace kinscope;

namespace {

// Sets the platform only when QT_QPA_PLATFORM is unset, so a run can still choose a visible
// platform; it must happen before the QApplication is constructed, because that is when the
// variable is read.
void useOffscreenPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A missing label yields a placeholder holding its name, so a wrong object name fails QCOMPARE
// with a readable value instead of dereferencing null.
QString labelText(const QWidget& window, const QString& name)
{
    const auto* label = window.findChild<QLabel*>(name);
    return label ? label->text() : u"<no label "_qs + name + u'>';
}

// Whether Qt renders the label's text as markup rather than as the characters it holds.
bool showsMarkup(const QLabel& label)
{
    // PlainText never renders markup, AutoText does only when Qt::mightBeRichText guesses the text
    // is rich, and every other format does.
    return label.textFormat() != Qt::PlainText &&
           (label.textFormat() != Qt::AutoText || Qt::mightBeRichText(label.text()));
}

// Collects item texts in row order so a whole list can be compared against one QStringList.
QStringList listLines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

// A copy of a fixture with a known modification time.
QString copyWithTime(const QTemporaryDir& dir, const QString& name, const QDateTime& modified)
{
    // The copy lands in the caller's temporary directory under the fixture's own name.
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral(KINSCOPE_FIXTURES "/") + name, path);
    QFile file(path);
    // QFile::copy keeps the source's permissions, so the copy is made owner-writable before it is
    // opened for writing; setFileTime works on an open file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An empty path tells the caller that the file time could not be set, which the tests check
    // with isEmpty.
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(modified, QFileDevice::FileModificationTime))
        return {};
    return path;
}

} // namespace

// Runs useOffscreenPlatform during static initialization, ahead of the main that QTEST_MAIN
// generates.
Q_CONSTRUCTOR_FUNCTION(useOffscreenPlatform)

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void progressShowsTheLoad();
    void progressCancel_data();
    void progressCancel();

    void submitterLabelOrList();
    void propertiesOfRealFile();
    void propertiesTextFromTheFile();

    void rawFileWindow();
    void messagesShowTextAsWritten_data();
    void messagesShowTextAsWritten();

    void splash_data();
    void splash();
    void splashEndsAtAClickOrAKey();
};

void TestDialogs::initTestCase()
{
    // The splash test reads this name back as the product name label.
    QCoreApplication::setApplicationName(u"Kinscope"_qs);
}

void TestDialogs::progressShowsTheLoad()
{
    // The bar's range is fixed at 0 to 100, so a percent of 37 maps directly to a bar value of 37.
    ProgressWindow window;
    const auto* bar = window.findChild<QProgressBar*>(u"ProgressBar1"_qs);
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);

    window.showProgress({ReadStage::MarriageLinkages,
                         {.percent = 37,
                          .fileSize = u"458KB"_qs,
                          .lines = u"14000"_qs,
                          .individuals = u"1200/3000"_qs,
                          .marriages = u"300"_qs}});
    // The stage picks the title: MarriageLinkages gives "Processing Marriage Linkages", while the
    // empty progress below gives "Reading GEDCOM File".
    QCOMPARE(window.windowTitle(), u"Processing Marriage Linkages"_qs);
    QCOMPARE(bar->value(), 37);
    // The percent label is the number with "%" appended, e.g. 37 becomes "37%"; the other labels
    // show their strings unchanged.
    QCOMPARE(labelText(window, u"txtPercent"_qs), u"37%"_qs);
    QCOMPARE(labelText(window, u"lblFileSize"_qs), u"458KB"_qs);
    QCOMPARE(labelText(window, u"lblLineCount"_qs), u"14000"_qs);
    QCOMPARE(labelText(window, u"lblInidividuals"_qs), u"1200/3000"_qs);
    QCOMPARE(labelText(window, u"lblMarriages"_qs), u"300"_qs);

    // The start of the next load shows none of the last one's figures.
    window.showProgress({});
    QCOMPARE(window.windowTitle(), u"Reading GEDCOM File"_qs);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(labelText(window, u"txtPercent"_qs), u"0%"_qs);
    for (const QString& name :
         {u"lblFileSize"_qs, u"lblLineCount"_qs, u"lblInidividuals"_qs, u"lblMarriages"_qs})
        QCOMPARE(labelText(window, name), QString());
}

void TestDialogs::progressCancel_data()
{
    // Each row holds a callable that cancels the shown window one way, so a single test body
    // covers the button, Escape and closing the window.
    QTest::addColumn<std::function<void(ProgressWindow&)>>("cancel");
    QTest::newRow("Cancel button") << std::function([](ProgressWindow& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(u"Command1"_qs), Qt::LeftButton);
    });
    QTest::newRow("Escape") << std::function(
        [](ProgressWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    QTest::newRow("window closed") << std::function([](ProgressWindow& window) { window.close(); });
}

void TestDialogs::progressCancel()
{
    QFETCH(std::function<void(ProgressWindow&)>, cancel);
    ProgressWindow window;
    QCOMPARE(window.windowTitle(), u"Reading GEDCOM File"_qs);
    QSignalSpy cancelled(&window, &ProgressWindow::cancelRequested);
    window.show();
    // Whichever route is taken, the window must end hidden and emit cancelRequested exactly once;
    // a route that both closed the window and emitted again would make the count 2.
    cancel(window);
    QVERIFY(!window.isVisible());
    QCOMPARE(cancelled.size(), 1);
}

void TestDialogs::submitterLabelOrList()
{
    PropertiesDialog dialog;
    const auto* none = dialog.findChild<QLabel*>(u"lblSubmitterInfo"_qs);
    const auto* list = dialog.findChild<QListWidget*>(u"lstSubmitterDetail"_qs);
    QVERIFY(none && list);
    QCOMPARE(none->text(), u"No Information Provided"_qs);
    // isVisibleTo is used because the dialog itself is never shown; it checks only the child's own
    // visibility relative to the dialog.
    QVERIFY(none->isVisibleTo(&dialog));
    QVERIFY(!list->isVisibleTo(&dialog));

    // The designated initializer leaves every other property empty; non-empty submitter lines swap
    // the label for the list.
    dialog.setProperties({.submitterLines = {u"Renée Martin"_qs, u"12 Rue Haute"_qs}});
    QVERIFY(!none->isVisibleTo(&dialog));
    QVERIFY(list->isVisibleTo(&dialog));
    QCOMPARE(listLines(*list), QStringList({u"Renée Martin"_qs, u"12 Rue Haute"_qs}));

    // Empty properties must swap back to the label, hiding the list again.
    dialog.setProperties({});
    QVERIFY(none->isVisibleTo(&dialog));
    QVERIFY(!list->isVisibleTo(&dialog));

    // A later record replaces the earlier one's lines rather than adding to them.
    dialog.setSubmitterLines({u"Ann Smith"_qs});
    QCOMPARE(listLines(*list), QStringList({u"Ann Smith"_qs}));
}

void TestDialogs::propertiesOfRealFile()
{
    const QTemporaryDir dir;
    // The fixture is copied so its modification time is a fixed value, making the date label
    // independent of the checkout's timestamps.
    const QString path =
        copyWithTime(dir, u"royal92.ged"_qs, QDateTime(QDate(1992, 11, 20), QTime(15, 45, 12)));
    QVERIFY(!path.isEmpty());
    // Pins a locale with a day-first, dot-separated short date, so the expected date text does not
    // depend on the machine; the scope guard restores the system locale even when a check returns
    // early.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });

    const test::Loaded loaded = test::loadFile(path);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    PropertiesDialog dialog;
    dialog.setProperties(filePropertiesOf(path, loaded.result, *loaded.tables));

    QCOMPARE(labelText(dialog, u"lblLocationStr"_qs), u"royal92.ged"_qs);
    // The size is divided by 1024 and rounded: 468984 / 1024 = 457.98, shown as 458 KB, where
    // truncating would give 457.
    QCOMPARE(labelText(dialog, u"lblSizeStr"_qs), u"458 KB"_qs); // 468,984 bytes
    QCOMPARE(labelText(dialog, u"lblDateStr"_qs), u"20.11.92 15:45"_qs);
    QCOMPARE(labelText(dialog, u"lblGEDCOMStr"_qs), QString());
    QCOMPARE(labelText(dialog, u"lblCharSet"_qs), u"ANSEL"_qs);
    QCOMPARE(labelText(dialog, u"lblSourceStr"_qs), u"PAF 2.2"_qs);
    QCOMPARE(labelText(dialog, u"lblDestStr"_qs), u"PAF"_qs);
    QCOMPARE(labelText(dialog, u"lblIndividualsCount"_qs), u"3010"_qs);
    QCOMPARE(labelText(dialog, u"lblMarriagesCount"_qs), u"1422"_qs);
    // Its submitter record is "0 @S1@ SUBM", which is not the one the reader looks for.
    QVERIFY(dialog.findChild<QLabel*>(u"lblSubmitterInfo"_qs)->isVisibleTo(&dialog));

    dialog.show();
    // Clicking OK must both hide the dialog and leave its result as Accepted.
    QTest::mouseClick(dialog.findChild<QPushButton*>(u"OKButton"_qs), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestDialogs::propertiesTextFromTheFile()
{
    // Windows-1252 header and submitter text; "ANSI" asks for no decoding.
    const test::Loaded loaded = test::loadBytes(
        test::gedcom({"0 HEAD", "1 SOUR Famille Ch\xE9ri", "2 VERS 1.0", "1 DEST Gen\xE8se",
                      "1 CHAR ANSI", "1 GEDC", "2 VERS 5.5", "0 @SUB1@ SUBM",
                      "1 NAME Ren\xE9"
                      "e Martin",
                      "1 ADDR  12 Rue Haute", "0 @I1@ INDI", "0 @F1@ FAM", "0 TRLR"}));
    const FileProperties properties =
        filePropertiesOf(u"/home/ann/family.ged"_qs, loaded.result, *loaded.tables);

    QCOMPARE(properties.location, u"family.ged"_qs);
    QCOMPARE(properties.size, u"0 KB"_qs);
    // The ADDR line's extra space after the tag does not survive into the submitter lines.
    QCOMPARE(properties.source, u"Famille Chéri"_qs);
    QCOMPARE(properties.version, u"5.5"_qs);
    QCOMPARE(properties.destination, u"Genèse"_qs);
    QCOMPARE(properties.characterSet, u"ANSI"_qs);
    // One INDI and one FAM record give counts of 1 each.
    QCOMPARE(properties.individuals, u"1"_qs);
    QCOMPARE(properties.marriages, u"1"_qs);
    QCOMPARE(properties.submitterLines, QStringList({u"Renée Martin"_qs, u"12 Rue Haute"_qs}));
}

void TestDialogs::rawFileWindow()
{
    const QTemporaryDir dir;
    RawFileWindow window;
    QSignalSpy loaded(&window, &RawFileWindow::loaded);
    // showFile loads asynchronously: isLoading is true right after the call, and the test waits up
    // to ten seconds for the loaded signal.
    window.showFile(QStringLiteral(KINSCOPE_FIXTURES "/royal92.ged"));
    window.show();
    QVERIFY(window.isLoading());
    QVERIFY(loaded.wait(10'000));
    QCOMPARE(window.windowTitle(), u"royal92.ged - Raw GEDCOM File"_qs);
    QListView& view = window.view();
    QVERIFY(view.isVisible());
    // Each line of the fixture becomes one row, the first being the header line.
    QCOMPARE(view.model()->rowCount(), 30683);
    QCOMPARE(view.model()->index(0, 0).data().toString(), u"0 HEAD"_qs);
    // Monospaced as the user sees it: fontconfig's "monospace" may resolve to a font that Qt
    // does not flag as fixed pitch (Noto Sans Mono), so the advances are what counts
    const QFontMetricsF metrics(view.font());
    // Equal advances for a narrow, a wide and a digit glyph show the font is monospaced in
    // practice.
    QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'M'));
    QCOMPARE(metrics.horizontalAdvance(u'0'), metrics.horizontalAdvance(u'M'));
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);

    // A file that cannot be read says why, in the window.
    window.showFile(dir.filePath(u"gone.ged"_qs));
    QVERIFY(loaded.wait(10'000));
    QVERIFY(!view.isVisible());
    QVERIFY(window.findChild<QLabel*>()->text().startsWith(u"Error opening file: "_qs));
}

void TestDialogs::messagesShowTextAsWritten_data()
{
    // The int selects which QtPrompts method the switch below calls.
    QTest::addColumn<int>("kind");
    QTest::newRow("confirm") << 0;
    QTest::newRow("warn") << 1;
    QTest::newRow("inform") << 2;
    QTest::newRow("notify") << 3;
}

// Messages name people, places and paths from the user's files.
void TestDialogs::messagesShowTextAsWritten()
{
    QFETCH(int, kind);
    // Holds tags, a link and a CRLF; if any part were interpreted, either the label text or its
    // format would differ.
    const QString text = u"<b>Bold</b>\r\n<a href=\"https://evil.example\">Home</a>"_qs;
    QString shown;
    bool markup = true;
    // The prompts block in a modal loop, so a zero-delay timer runs inside that loop to read the
    // box's label and click Ok; a failed QVERIFY here only leaves the lambda, and the defaults of
    // shown and markup then fail the checks below.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_qs);
        shown = label->text();
        markup = showsMarkup(*label);
        box->button(QMessageBox::Ok)->click();
    });
    QtPrompts prompts;
    switch (kind) {
    case 0:
        // confirm must report true once Ok is clicked.
        QVERIFY(prompts.confirm(u"Title"_qs, text));
        break;
    case 1:
        prompts.warn(u"Title"_qs, text);
        break;
    case 2:
        prompts.inform(u"Title"_qs, text);
        break;
    default:
        prompts.notify(u"Title"_qs, text);
        break;
    }
    QCOMPARE(shown, text);
    QVERIFY(!markup);
}

void TestDialogs::splash_data()
{
    QTest::addColumn<QString>("applicationVersion");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three numbers") << u"2.2.0"_qs << u"Version 2.2.0"_qs;
    QTest::newRow("two numbers") << u"2.2"_qs << u"Version 2.2.0"_qs;
    QTest::newRow("four numbers") << u"3.1.4.1"_qs << u"Version 3.1.4"_qs;
}

void TestDialogs::splash()
{
    QFETCH(QString, applicationVersion);
    QFETCH(QString, shown);
    // The application version is set before the splash is constructed, which is when the labels
    // are filled.
    QCoreApplication::setApplicationVersion(applicationVersion);
    const SplashScreen splash;

    QCOMPARE(splash.objectName(), u"frmSplash"_qs);
    QCOMPARE(labelText(splash, u"lblVersion"_qs), shown);
    QCOMPARE(labelText(splash, u"lblProductName"_qs), u"Kinscope"_qs);
#ifdef Q_OS_LINUX
    QCOMPARE(labelText(splash, u"lblPlatform"_qs), u"For Linux"_qs);
#endif
    QVERIFY(splash.findChild<QLabel*>(u"lblBeta"_qs)->isHidden());
}

void TestDialogs::splashEndsAtAClickOrAKey()
{
    // Runs the same sequence twice on a fresh splash, once ending it by a mouse click and once by
    // a key.
    for (const bool click : {true, false}) {
        SplashScreen splash;
        splash.show();
        QSignalSpy finished(&splash, &SplashScreen::finished);
        // An hour: only the click or the key can end it before the test's watchdog does
        splash.closeAfter(std::chrono::hours(1));
        // Waits for the window to be exposed so the simulated input reaches a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        if (click)
            QTest::mouseClick(&splash, Qt::LeftButton);
        else
            QTest::keyClick(&splash, Qt::Key_Space);
        // The input ends the splash synchronously, so finished is counted without waiting.
        QCOMPARE(finished.size(), 1);
        QVERIFY2(!splash.isVisible(), click ? "click" : "key");
        // Input after the splash has ended must not emit finished a second time.
        QTest::keyClick(&splash, Qt::Key_Space);
        QCOMPARE(finished.size(), 1);
    }
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
