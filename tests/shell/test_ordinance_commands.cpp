/*
 * Tests the ordinance commands of a Session against a GEDCOM fixture, a fake browser window and
 * fake prompt and file services. Before each test, init builds a fresh Session, loads a copy of
 * the fixture from a temporary folder and fixes the clock. Tests use the helpers in a set order.
 * showPage sets the text the fake window gives for a highlighted row. show asks for a Family
 * Detail showing and waits for it. takeEverything checks every box and closes with OK, which fills
 * the ordinance update table. Save tests then script the prompt answers and file dialog paths, and
 * check the written bytes, the prompt texts and the pending flag.
 */
#include "shell/session.h"
#include "tests/support/bounds.h"
#include "tests/support/file_system.h"
#include "tests/support/session_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// Path made from a compile-time macro; init copies this file into the temporary folder, so tests
// never change the fixture itself.
const QString kFixture = QStringLiteral(KINSCOPE_TEST_FILES "/ordinances.ged");
// Grid rows of the fixture, in file order.
constexpr int kJohn = 1;
// Row numbers also index the ordinance update table, as in hasUpdate(1) for kJohn and update(7,
// ...) for kAnne.
constexpr int kMary = 2;
constexpr int kAnne = 7;
// whichView expects no showing at all for this row or for kTrailing.
constexpr int kNameless = 8;
constexpr int kTrailing = 11;

// Joins a heading line, four empty lines and a family line with the given lines, using CRLF; two
// ordinance lines give eight lines joined by seven CRLF pairs.
QString recordPage(const QStringList& ordinanceLines)
{
    return (QStringList{u"Ordinance Record"_qs, {}, {}, {}, {}, u"A PERSON Family"_qs} +
            ordinanceLines)
        .join(u"\r\n"_qs);
}

// Four dated ordinances; it yields a comparison showing only when the page was loaded for the
// highlighted row.
const QString kFullRecord = recordPage(
    {u"Baptism: 12 MAR 1994  SLAKE"_qs, u"Endowment: 5 APR 1994  SLAKE"_qs,
     u"Sealing to Parents: 20 MAY 1994  PROVO"_qs, u"Sealing to Spouse: 3 JUN 1990  SLAKE"_qs});

// Gives an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was written; a short write counts as failure.
bool writeContents(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes to regular files fail past limit bytes while it lives.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the limit is lowered: by default that signal ends the process, and
    // while it is ignored an over-limit write returns an error instead. Only the soft limit
    // rlim_cur is changed; the hard limit is left as it was.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor's steps in reverse order: first the saved limits, then the saved
    // handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // No copying, so only one object restores the saved limit and handler.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

// QTest runs every slot on one instance of this class, so init must reset each member that a test
// can change.
class TestOrdinanceCommands : public QObject
{
    Q_OBJECT

private:
    // Destroyed after m_session in cleanup, so the folder outlives the session that opened files
    // in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The tests script prompts.answers and files.paths. prompts.shown and files.saveDialogs record
    // each message or dialog as a "title|text" string.
    FakeSessionServices m_fake;
    std::unique_ptr<Session> m_session;
    QString m_gedcom;

    OrdinanceCommands& ordinances() { return m_session->ordinances(); }
    const GedcomTables& tables() const { return m_session->tables(); }
    // Dereferences the last browser window the fake created, so a window must exist; showPage
    // creates one by navigating.
    FakeBrowserWindow& window() { return *m_fake.browsers.last; }

    // Polls until loading ends; after test::kEventBound it fails the calling test.
    void waitForLoad() { QTRY_VERIFY_WITH_TIMEOUT(!m_session->isLoading(), test::kEventBound); }

    // The browser window shows text, loaded while row was highlighted.
    void showPage(int row, const std::optional<QString>& text)
    {
        // The row is highlighted before navigating, so the load belongs to that row; whichView's
        // "another person's record" case loads with kMary and then highlights kJohn.
        m_session->highlight(row);
        // nullopt stands for a page that gives no text when asked.
        window().page = text;
        window().navigate(QUrl(u"http://127.0.0.1:9/ordinances"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(!m_session->web().browser().pageLoading(), test::kEventBound);
    }

    // Family Detail to the point where the dialog would show; null when nothing is to be shown.
    // whileReading runs once the page has been asked for its text.
    const FamilyDetailShowing* show(const std::function<void()>& whileReading = {})
    {
        // The spy exists before showFamilyDetail is called, so a showingReady sent during that
        // call is still caught; the isEmpty check below then skips the wait.
        QSignalSpy ready(&ordinances(), &OrdinanceCommands::showingReady);
        // A false return means there is nothing to show, and the helper gives nullptr.
        if (!ordinances().showFamilyDetail())
            return nullptr;
        // Runs after the text has been requested but before the wait, so the callback acts while
        // the page is being read.
        if (whileReading)
            whileReading();
        if (ready.isEmpty() && !ready.wait(test::kEventBound))
            return nullptr;
        return ordinances().showing();
    }

    // A showing of row that takes over every value the page offers, closed with OK.
    void takeEverything(int row)
    {
        m_session->highlight(row);
        QVERIFY(show());
        QVERIFY(ordinances().showing()->comparison());
        // fill(true) checks every box, so takeOver copies every value the page offers.
        // closeShowing(true) is the OK button, which applies them.
        OrdinanceChecks all;
        all.fill(true);
        ordinances().takeOver(all);
        ordinances().closeShowing(true);
    }

    // Reads row k of the chosen column through a pointer to member, for example update(7,
    // &OrdinanceUpdateTable::BaptismDate).
    QString update(int k, OwnedTextColumn OrdinanceUpdateTable::*column) const
    {
        return toUnicode((tables().ordinanceUpdates.*column)[k]);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Clears what the previous test scripted or recorded on the shared fake, before the new
        // Session is built over its services.
        m_fake.prompts = {};
        m_fake.files = {};
        m_fake.browsers = {};
        m_session = std::make_unique<Session>(m_fake.services());
        m_session->start();
        m_gedcom = m_dir->filePath(u"ordinances.ged"_qs);
        QVERIFY(QFile::copy(kFixture, m_gedcom));
        m_session->openFile(m_gedcom);
        waitForLoad();
        QVERIFY(m_session->fileOpen());
        // Fixes the clock, so anything stamped with the time is the same on each run;
        // saveWritesTheUpdates relies on this when it compares two writes byte for byte.
        ordinances().setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)); });
    }

    void cleanup()
    {
        // The session goes first, while the folder holding its open file still exists.
        m_session.reset();
        m_dir.reset();
    }

    void whichView_data()
    {
        QTest::addColumn<int>("pageRow");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("view");

        // view is both the expected result and an instruction. "closed" and "closed while read"
        // close the window at different moments. "none" expects no showing at all.
        QTest::newRow("the highlighted person's record")
            << kJohn << kJohn << kFullRecord << u"comparison"_qs;
        QTest::newRow("another person's record") << kMary << kJohn << kFullRecord << u"GEDCOM"_qs;
        QTest::newRow("no ordinance record")
            << kJohn << kJohn << u"Welcome to FamilySearch"_qs << u"GEDCOM"_qs;
        QTest::newRow("a record without ordinances")
            << kJohn << kJohn << recordPage({u"Father: WILLIAM ASHDOWN Family"_qs}) << u"GEDCOM"_qs;
        // A null QString becomes nullopt in whichView, so the page gives no text.
        QTest::newRow("a page that cannot answer") << kJohn << kJohn << QString() << u"GEDCOM"_qs;
        // Even with the window closed a showing appears, but it is file-only, since only
        // "comparison" expects a comparison.
        QTest::newRow("the browser window closed") << kJohn << kJohn << kFullRecord << u"closed"_qs;
        QTest::newRow("the window closed while the page is read")
            << kJohn << kJohn << kFullRecord << u"closed while read"_qs;
        // With kJohn on both sides, whichView marks the page as still loading, which must block
        // the showing.
        QTest::newRow("a page still loading") << kJohn << kJohn << kFullRecord << u"none"_qs;
        QTest::newRow("an individual without a name")
            << kNameless << kNameless << kFullRecord << u"none"_qs;
        QTest::newRow("the trailing row") << kTrailing << kTrailing << kFullRecord << u"none"_qs;
    }

    void whichView()
    {
        QFETCH(int, pageRow);
        QFETCH(int, row);
        QFETCH(QString, page);
        QFETCH(QString, view);
        // A null page string maps to nullopt; any other string, empty or not, is the page text.
        showPage(pageRow, page.isNull() ? std::nullopt : std::optional<QString>(page));
        // Highlights again because row may differ from pageRow; this makes the page belong to
        // another person.
        m_session->highlight(row);
        if (view == u"closed"_qs)
            window().close();
        // Only this combination is "the page still loading"; the other "none" rows get no showing
        // because of their own row.
        if (view == u"none"_qs && row == pageRow && row == kJohn)
            m_session->web().browser().setPageLoading(true);

        const FamilyDetailShowing* showing = show([&] {
            if (view == u"closed while read"_qs)
                window().close();
        });
        // A showing exists for every view except "none", and ordinances() must hand out that same
        // pointer.
        QCOMPARE(showing != nullptr, view != u"none"_qs);
        QCOMPARE(ordinances().showing(), showing);
        if (showing)
            QCOMPARE(showing->comparison(), view == u"comparison"_qs);
    }

    void gedcomFrame_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("expected");

        // Entries follow the field order read in gedcomFrame. Absent dates and places are empty,
        // while absent parent or spouse names are a single space. With no spouse family, the last
        // field is "UNKNOWN".
        QTest::newRow("a married man") << kJohn
                                       << QStringList{u"Family Detail for John  ASHDOWN"_qs,
                                                      u"Record #1 - Rin: 1"_qs,
                                                      u"John  ASHDOWN"_qs,
                                                      u"M"_qs,
                                                      u"William  ASHDOWN"_qs,
                                                      u"Sarah  PIKE"_qs,
                                                      u"Mary  COLE"_qs,
                                                      u"4 Jul 1850"_qs,
                                                      u"Boston, Suffolk, Massachusetts"_qs,
                                                      {},
                                                      {},
                                                      u"12 MAY 1875"_qs,
                                                      u"Salem, Essex, Massachusetts"_qs,
                                                      u"1"_qs};
        QTest::newRow("no spouse family") << kAnne
                                          << QStringList{u"Family Detail for Anne  ASHDOWN"_qs,
                                                         u"Record #7 - Rin: 7"_qs,
                                                         u"Anne  ASHDOWN"_qs,
                                                         u"F"_qs,
                                                         u"John  ASHDOWN"_qs,
                                                         u"Mary  COLE"_qs,
                                                         u" "_qs,
                                                         u"1 Jan 1880"_qs,
                                                         u"Oxbury, Essex, Massachusetts"_qs,
                                                         {},
                                                         {},
                                                         {},
                                                         {},
                                                         u"UNKNOWN"_qs};
        // Rows 9 and 10 are given as literals. A 34-character name fits the person field
        // unchanged.
        QTest::newRow("a name of 34 characters")
            << 9
            << QStringList{u"Family Detail for Bartholomew  ABERNATHY-WORTHINGTON"_qs,
                           u"Record #9 - Rin: 9"_qs,
                           u"Bartholomew  ABERNATHY-WORTHINGTON"_qs,
                           {},
                           u" "_qs,
                           u" "_qs,
                           u" "_qs,
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           u"UNKNOWN"_qs};
        // The 35-character name keeps its full length in the caption. In the person field it is
        // cut to its first 33 characters plus "+", 34 in all.
        QTest::newRow("a name of 35 characters")
            << 10
            << QStringList{u"Family Detail for Bartholomew  ABERNATHY-WORTHINGTONS"_qs,
                           u"Record #10 - Rin: 10"_qs,
                           u"Bartholomew  ABERNATHY-WORTHINGTO+"_qs,
                           {},
                           u" "_qs,
                           u" "_qs,
                           u" "_qs,
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           u"UNKNOWN"_qs};
    }

    void gedcomFrame()
    {
        QFETCH(int, row);
        QFETCH(QStringList, expected);
        m_session->highlight(row);
        const FamilyDetailShowing* showing = show();
        QVERIFY(showing);
        const FamilyDetailGedcom& g = showing->gedcom;
        QStringList actual;
        // Pointers in a fixed order, so one list comparison checks all fourteen fields and shows
        // which one differs.
        for (const Text* value : {&g.caption, &g.frameCaption, &g.person, &g.gender, &g.father,
                                  &g.mother, &g.spouse, &g.birth, &g.birthPlace, &g.christening,
                                  &g.christeningPlace, &g.marriage, &g.marriagePlace, &g.mrin})
            actual << toUnicode(*value);
        QCOMPARE(actual, expected);
    }

    void gedcomOnlyShowingAppliesNothing()
    {
        showPage(kJohn, kFullRecord);
        takeEverything(kJohn);
        // John's row gets an update before the next showing is tested.
        QVERIFY(tables().ordinanceUpdates.hasUpdate(1));
        // The page is still John's: Mary's showing is of her file alone
        m_session->highlight(kMary);
        // The page was loaded for kJohn, so kMary's showing is file-only. Closing it with OK must
        // leave her row without an update and unmarked, while John's mark stays.
        QVERIFY(!show()->comparison());
        ordinances().closeShowing(true);
        QVERIFY(!tables().ordinanceUpdates.hasUpdate(2));
        QCOMPARE(update(2, &OrdinanceUpdateTable::BaptismDate), QString());
        QVERIFY(!m_session->grid().isMarked(kMary));
        QVERIFY(m_session->grid().isMarked(kJohn));
    }

    void uncheckingEverythingGivesTheFileBack()
    {
        // "CLEARED" is stored as "Cleared", and "5 APR 1994" as "5 Apr 1994", as the checks below
        // show.
        showPage(kAnne,
                 recordPage({u"Baptism: CLEARED  SLAKE"_qs, u"Endowment: 5 APR 1994  SLAKE"_qs}));
        takeEverything(kAnne);
        QCOMPARE(update(7, &OrdinanceUpdateTable::BaptismDate), u"Cleared"_qs);
        QCOMPARE(update(7, &OrdinanceUpdateTable::EndowmentDate), u"5 Apr 1994"_qs);

        // The red "Cleared" may still be given back; the red endowment date may not.
        const FamilyDetailShowing* showing = show();
        QVERIFY(showing && showing->comparison());
        QVERIFY(showing->ordinances.box(BaptismDateSlot).enabled);
        QVERIFY(showing->ordinances.box(BaptismTempleSlot).enabled);
        QVERIFY(!showing->ordinances.box(EndowmentDateSlot).enabled);
        QVERIFY(!showing->ordinances.box(EndowmentTempleSlot).enabled);
        // Nothing checked: the baptism date and temple are emptied. The endowment, whose box is
        // disabled, keeps its date, so the row still has an update.
        ordinances().takeOver({});
        ordinances().closeShowing(true);
        QCOMPARE(update(7, &OrdinanceUpdateTable::BaptismDate), QString());
        QCOMPARE(update(7, &OrdinanceUpdateTable::BaptismTemple), QString());
        QCOMPARE(update(7, &OrdinanceUpdateTable::EndowmentDate), u"5 Apr 1994"_qs);
        QVERIFY(tables().ordinanceUpdates.hasUpdate(7));
    }

    void proposedName_data()
    {
        QTest::addColumn<QString>("gedcom");
        QTest::addColumn<QString>("proposal");
        // The last extension is replaced by OUP, whatever its case; in the two-dot case only the
        // part after the final dot is replaced.
        QTest::newRow("extension") << u"/home/ann/smith.ged"_qs << u"/home/ann/smith.OUP"_qs;
        QTest::newRow("two dots") << u"/home/ann/smith.old.GED"_qs << u"/home/ann/smith.old.OUP"_qs;
        // A dot only in a folder name is not an extension, and no name is proposed.
        QTest::newRow("no extension") << u"/home/ann.lee/smith"_qs << QString();
    }

    void proposedName()
    {
        QFETCH(QString, gedcom);
        QFETCH(QString, proposal);
        QCOMPARE(proposedUpdateFileName(gedcom), proposal);
    }

    void saveWritesTheUpdates()
    {
        // Nothing has been taken over yet, so there is nothing to save.
        QVERIFY(!ordinances().saveAvailable());
        showPage(kJohn, kFullRecord);
        takeEverything(kJohn);
        QVERIFY(tables().OrdinanceUpdatesPending);
        QVERIFY(ordinances().saveAvailable());

        // Cancelled: nothing written, nothing said
        ordinances().saveCommand();
        // The proposal is the copied fixture's name with an OUP extension, in the same folder.
        const QString proposal = m_dir->filePath(u"ordinances.OUP"_qs);
        QCOMPARE(m_fake.files.saveDialogs,
                 QStringList{u"Save Ordinance Update (OUP) File|"_qs + proposal +
                             u"|Ordinance Update Files (*.OUP) (*.OUP *.oup)"_qs});
        QVERIFY(!QFile::exists(proposal));
        QVERIFY(m_fake.prompts.shown.isEmpty());

        m_fake.files.paths = {proposal};
        ordinances().saveCommand();
        const QByteArray written = contents(proposal);
        // The file holds a record for the updated individual and a FILE line with the file's own
        // base name.
        QVERIFY(written.contains("\r\n0 @I1@ ODM\r\n"));
        QVERIFY(written.contains("\r\n1 FILE ordinances.OUP\r\n"));
        // Counts for the one take-over of kJohn's full record: one individual, no marriages, three
        // ordinances.
        QCOMPARE(m_fake.prompts.shown, QStringList{u"Ordinance Update File Created|"
                                                   u"Individuals Updated: 1\r\n"
                                                   u"Marriages Update: 0\r\n"
                                                   u"Ordinances Updated : 3"_qs});
        // Saving clears the pending flag but keeps the updates, so saving stays available.
        QVERIFY(!tables().OrdinanceUpdatesPending);
        QVERIFY(ordinances().saveAvailable());

        // The updates stay: saving again writes them again.
        QVERIFY(QFile::remove(proposal));
        // Called with a path, so no dialog appears; the file was removed first, so no overwrite
        // question is asked.
        QVERIFY(ordinances().saveOrdinanceUpdateFile(proposal));
        QCOMPARE(contents(proposal), written);

        // Another file starts afresh; so does closing.
        m_session->openFile(m_gedcom);
        waitForLoad();
        QVERIFY(!ordinances().saveAvailable());
        showPage(kJohn, kFullRecord);
        takeEverything(kJohn);
        QVERIFY(ordinances().saveAvailable());
        QVERIFY(m_session->closeCommand());
        QVERIFY(!ordinances().saveAvailable());
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void overwriteQuestion()
    {
        QFETCH(bool, answer);
        showPage(kJohn, kFullRecord);
        takeEverything(kJohn);
        const QString path = m_dir->filePath(u"smith.OUP"_qs);
        // An existing file at the target makes the save ask before overwriting.
        QVERIFY(writeContents(path, "older file"));
        m_fake.prompts.answers = {answer};
        QCOMPARE(ordinances().saveOrdinanceUpdateFile(path), answer);
        QCOMPARE(m_fake.prompts.shown.value(0),
                 u"Ordinance Update File Already Exists|"
                 u"OK to overwrite existing ordinance update File?\r\n"_qs +
                     path + u"\r\n"_qs);
        // The file starts with "0 HEAD\r\n" only when overwritten. On OK the "created" message
        // follows, making two prompts. The pending flag is cleared only by a save that happened.
        QCOMPARE(contents(path).startsWith("0 HEAD\r\n"), answer);
        QCOMPARE(m_fake.prompts.shown.size(), answer ? 2 : 1);
        QCOMPARE(tables().OrdinanceUpdatesPending, !answer);
    }

    void failedWrite_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a folder that does not exist") << u"missing"_qs;
        QTest::newRow("a write-protected folder") << u"protected"_qs;
        QTest::newRow("a write that fails part-way") << u"limit"_qs;
    }

    void failedWrite()
    {
        QFETCH(QString, how);
        showPage(kJohn, kFullRecord);
        takeEverything(kJohn);
        const QString folder = m_dir->filePath(u"out"_qs);
        // Short-circuit: the "missing" case makes no folder, so the path points into a folder that
        // does not exist.
        QVERIFY(how == u"missing"_qs || QDir().mkdir(folder));
        const QString path = folder + u"/smith.OUP"_qs;
        // The other two cases place an older file there, so the test can check that a failed save
        // leaves it as it was.
        if (how != u"missing"_qs)
            QVERIFY(writeContents(path, "older file"));
        // The folder's permissions are saved before any change. They are put back on both folders
        // afterwards, so the checks can read the folder and cleanup can delete it.
        const auto permissions = QFile::permissions(folder);
        const QFile::Permissions readOnly =
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        if (how == u"protected"_qs) {
            // The temporary folder and the target folder are both made read-only.
            QVERIFY(QFile::setPermissions(m_dir->path(), readOnly));
            QVERIFY(QFile::setPermissions(folder, readOnly));
        }
        // OK to the overwrite question, so any failure comes from the write itself.
        m_fake.prompts.answers = {true};
        bool saved = true;
        {
            const std::optional<OrdinaryUser> user =
                how == u"protected"_qs ? std::make_optional<OrdinaryUser>() : std::nullopt;
            // The file is a few kilobytes: a write fails once past the first hundred bytes.
            const std::optional<FileSizeLimit> limit =
                how == u"limit"_qs ? std::make_optional<FileSizeLimit>(100) : std::nullopt;
            saved = ordinances().saveOrdinanceUpdateFile(path);
        }
        QFile::setPermissions(folder, permissions);
        QFile::setPermissions(m_dir->path(), permissions);
        QVERIFY(!saved);
        QCOMPARE(m_fake.prompts.shown.last(),
                 u"Error Creating Ordinance Update File|"
                 u"Unable to create Ordinance Update (OUP) file: \r\n"_qs +
                     path +
                     u"\r\nThe media or the file may be write-protected.\r\n"
                     u"Please correct the problem in order to use the\r\n"
                     u"Ordinance Update feature of Kinscope."_qs);
        // Every failure shows the same message and keeps the updates pending.
        QVERIFY(tables().OrdinanceUpdatesPending);
        if (how != u"missing"_qs) {
            QCOMPARE(contents(path), QByteArray("older file"));
            // Hidden files are listed too, so anything left behind by the failed save would show
            // up here.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                     QStringList{u"smith.OUP"_qs});
        }
    }

    void targetThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("answer"); // to the question about a link
        QTest::newRow("a link, left alone") << u"link"_qs << false;
        QTest::newRow("a link, replaced") << u"link"_qs << true;
        QTest::newRow("a named pipe") << u"pipe"_qs << true;
    }

    // The update file is written as a file of its own: never through a link, whose target may
    // be any file of the user's, and never into a pipe or a device.
    void targetThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, answer);
        showPage(kJohn, kFullRecord);
        takeEverything(kJohn);
        // A file outside the save target, which must keep its contents in every case.
        const QString victim = m_dir->filePath(u"victim.txt"_qs);
        QVERIFY(writeContents(victim, "someone else's file\n"));
        const QString path = m_dir->filePath(u"smith.OUP"_qs);
        std::optional<NamedPipe> pipe;
        if (kind == u"link") {
            // The link at the target path points to the victim file.
            QVERIFY(QFile::link(victim, path));
        } else {
            pipe.emplace(path);
            QVERIFY(pipe->made());
        }
        // Only the link cases are asked a question; in the pipe case the answer is never used.
        m_fake.prompts.answers = {answer};
        const bool saved = ordinances().saveOrdinanceUpdateFile(path);
        QCOMPARE(contents(victim), QByteArray("someone else's file\n"));
        // A save succeeds only when the user agrees to replace the link.
        QCOMPARE(saved, kind == u"link" && answer);
        QCOMPARE(tables().OrdinanceUpdatesPending, !saved);
        const QFileInfo target(path);
        if (kind == u"link") {
            QCOMPARE(m_fake.prompts.shown.value(0),
                     u"Ordinance Update File Is a Link|The file:\r\n"_qs + path +
                         u"\r\nis a symbolic link to:\r\n"_qs + victim +
                         u"\r\nKinscope will not write through a link.\r\n"
                         u"OK to replace the link itself with the ordinance update file?"_qs);
            QCOMPARE(m_fake.prompts.shown.size(), answer ? 2 : 1);
            // Declining leaves the link in place. Agreeing replaces the link with a regular file
            // holding the update file, while the victim file stays unchanged.
            QCOMPARE(target.isSymLink(), !answer);
            QCOMPARE(contents(path).startsWith("0 HEAD\r\n"), answer);
        } else {
            // The pipe gets no question, only the error message. The pipe itself is left in place.
            QCOMPARE(m_fake.prompts.shown,
                     QStringList{u"Error Creating Ordinance Update File|"
                                 u"Unable to create Ordinance Update (OUP) file: \r\n"_qs +
                                 path +
                                 u"\r\nIs a named pipe (FIFO), not a regular file.\r\n"
                                 u"Please correct the problem in order to use the\r\n"
                                 u"Ordinance Update feature of Kinscope."_qs});
            QVERIFY(!target.isFile() && target.exists());
            QVERIFY(!pipe->readerWasStuck());
        }
    }
};

// Builds main with a non-GUI application object; the test needs no widgets.
QTEST_GUILESS_MAIN(TestOrdinanceCommands)
#include "test_ordinance_commands.moc"
