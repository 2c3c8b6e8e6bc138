/*
 * Tests the research store's persistence by opening it on a temporary SQLite file, writing
 * searches, outcomes, notes and citations, then reopening the file to check what remains. Shared
 * helpers fix one person and one family file, open stores with their messages printed as warnings,
 * and flatten a file's whole log into its sent texts. The same executable also acts as a writer
 * process: main hands "--write-searches path count tag" to writeSearches, which the kill and
 * two-writer tests start through QProcess and whose printed numbers count committed searches.
 * Other cases cover identifiers moving between people, migration from schema version 1, unusable
 * files, and a page cap that makes writes fail.
 */
#include "research/research_schema.h"
#include "research/research_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace kinscope;

namespace {

// The person most tests log against; its xref is the key personLog looks up, and assignKeys later
// gives it to someone else.
const PersonKey kAnna{u"@I1@"_qs, u"Anna LINDQVIST"_qs, 1890};
// fileAt finds this file again by its path after a reopen.
const FileIdentity kFile{u"/family/lindqvist.ged"_qs, u"PAF"_qs, u"5.2"_qs, u"3 MAR 2004"_qs,
                         u"Olof Lindqvist"_qs};

// Number, kind and set stay fixed, so only the sent text tells records apart; every test checks
// its results through that text.
SearchRecord searchSending(const QString& sent)
{
    return {400, u"Birth"_qs, u"Current"_qs, sent, QDateTime::currentDateTimeUtc()};
}

// Any open message is printed even when a store comes back, as when a damaged file is moved aside;
// tests that check the exact message call ResearchStore::open directly.
std::unique_ptr<ResearchStore> openStore(const QString& path, const StoreOptions& options = {})
{
    StoreOpening opening = ResearchStore::open(path, options);
    if (!opening.message.isEmpty())
        qWarning("%s", qPrintable(opening.message));
    return std::move(opening.store);
}

// Called again after reopening and from each writer process, so the tests expect addFile to return
// the existing id for a path already stored. qFatal ends the whole process, including a writer.
qint64 fileIn(ResearchStore& store)
{
    qint64 id = 0;
    if (!store.addFile(kFile, &id).ok())
        qFatal("the file could not be added");
    return id;
}

// Covers every person's log in the file, unattached ones included; callers compare the result as a
// set, so order does not matter.
QStringList sentOf(ResearchStore& store)
{
    QStringList sent;
    for (const PersonLog& log : store.fileLog(fileIn(store))) {
        for (const SearchRecord& search : log.searches)
            sent << search.sent;
    }
    return sent;
}

// The other side of the crash and two-window tests: logs searches for Anna that send
// "tag-0", "tag-1", ... (without end for a negative count), and prints each number once its
// search is committed.
int writeSearches(const QString& path, int count, const QString& tag)
{
    // Exit code 2 means the store would not open, and 1 means a write failed, with the reason on
    // stderr.
    const std::unique_ptr<ResearchStore> store = openStore(path);
    if (!store)
        return 2;
    const qint64 file = fileIn(*store);
    // A negative count never ends the loop; the process runs until it is killed.
    for (int i = 0; count < 0 || i < count; ++i) {
        const StoreStatus status =
            store->logSearch(file, kAnna, searchSending(tag + u'-' + QString::number(i)));
        if (!status.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(status.error));
            return 1;
        }
        // A number is printed only after logSearch has returned ok, and flushed at once, so the
        // parent can count the lines as committed searches.
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

void startWriter(QProcess& process, const QString& path, int count, const QString& tag)
{
    // Starts this same test binary; main recognises the five-argument form. A failed QVERIFY here
    // returns only from this helper, though QTest still records the failure.
    process.start(QCoreApplication::applicationFilePath(),
                  {u"--write-searches"_qs, path, QString::number(count), tag});
    QVERIFY(process.waitForStarted());
}

// For example, tagged("kill", 3) gives {kill-0, kill-1, kill-2}.
QSet<QString> tagged(const QString& tag, int count)
{
    QSet<QString> set;
    for (int i = 0; i < count; ++i)
        set << tag + u'-' + QString::number(i);
    return set;
}

// Returns an empty array for an unreadable path such as a folder, so that case compares empty with
// empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestResearchStore : public QObject
{
    Q_OBJECT

private slots:
    void survivesARestart();
    void identifiersChangingHands();
    void migratesEarlierVersions();
    void killedWhileWriting();
    void twoWindowsWriting();
    void unusableDatabases_data();
    void unusableDatabases();
    void diskFull();
};

void TestResearchStore::survivesARestart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"research.sqlite"_qs);
    // A fixed UTC time, so the citation's time can be compared exactly after the round trip.
    const QDateTime cited = QDateTime(QDate(2024, 5, 1), QTime(12, 30), Qt::UTC);
    {
        const auto store = openStore(path);
        QVERIFY(store);
        const qint64 file = fileIn(*store);
        QVERIFY(store->logSearch(file, kAnna, searchSending(u"https://a.example/?n=Anna"_qs)).ok());
        // 400 is searchSending's number, so the mark, note and citation attach to the search just
        // logged.
        QVERIFY(store->setOutcome(file, kAnna, 400, Outcome::Revisit).ok());
        QVERIFY(store->setNote(file, kAnna, 400, u"Two Annas in 1890; check the parish."_qs).ok());
        QVERIFY(store
                    ->addCitation(file, kAnna, 400,
                                  {u"Births Mar 1890"_qs, u"https://b.example/1890"_qs, cited})
                    .ok());
        // A note set later keeps the mark, and a mark set later keeps the note.
        QVERIFY(store->setOutcome(file, kAnna, 700, Outcome::Found).ok());
        QVERIFY(store->setNote(file, kAnna, 700, u"Obituary"_qs).ok());
        QVERIFY(store->setSearchLiving(file, true).ok());
    }
    // The inner scope has destroyed the first store, so this reads everything back from the file.
    const auto store = openStore(path);
    QVERIFY(store);
    const auto file = store->fileAt(kFile.path);
    QVERIFY(file);
    QVERIFY(file->searchLiving);
    const auto log = store->personLog(file->id, kAnna.xref);
    QVERIFY(log);
    QCOMPARE(log->key, kAnna);
    QCOMPARE(log->searches.size(), 1u);
    QCOMPARE(log->searches[0].sent, u"https://a.example/?n=Anna"_qs);
    // Expected in order of number: 400 first, then 700.
    QCOMPARE(log->outcomes.size(), 2u);
    QCOMPARE(log->outcomes[0].outcome, Outcome::Revisit);
    QCOMPARE(log->outcomes[0].note, u"Two Annas in 1890; check the parish."_qs);
    QCOMPARE(log->outcomes[0].citations.size(), 1u);
    QCOMPARE(log->outcomes[0].citations[0].address, u"https://b.example/1890"_qs);
    QCOMPARE(log->outcomes[0].citations[0].time, cited);
    QCOMPARE(log->outcomes[1].outcome, Outcome::Found);
    QCOMPARE(log->outcomes[1].note, u"Obituary"_qs);
}

void TestResearchStore::identifiersChangingHands()
{
    QTemporaryDir dir;
    const auto store = openStore(dir.filePath(u"research.sqlite"_qs));
    QVERIFY(store);
    const qint64 file = fileIn(*store);
    const PersonKey bo{u"@I2@"_qs, u"Bo DAHL"_qs, 1901};
    QVERIFY(store->logSearch(file, kAnna, searchSending(u"anna"_qs)).ok());
    QVERIFY(store->logSearch(file, bo, searchSending(u"bo"_qs)).ok());

    // A re-export that swapped their identifiers, both given at once.
    const std::vector<StoredPerson> before = store->persons(file);
    // Both changes go in one call; made one at a time, the first would briefly give two people the
    // same xref.
    QVERIFY(store
                ->assignKeys(file, {{before[0].id, {u"@I2@"_qs, kAnna.name, kAnna.birthYear}},
                                    {before[1].id, {u"@I1@"_qs, bo.name, bo.birthYear}}})
                .ok());
    QCOMPARE(store->personLog(file, u"@I2@"_qs)->searches[0].sent, u"anna"_qs);
    QCOMPARE(store->personLog(file, u"@I1@"_qs)->searches[0].sent, u"bo"_qs);

    // Someone else under Anna's identifier starts a log of their own; Anna's stays, unattached.
    const PersonKey carl{u"@I2@"_qs, u"Carl BERG"_qs, 1920};
    QVERIFY(store->logSearch(file, carl, searchSending(u"carl"_qs)).ok());
    const auto carlsLog = store->personLog(file, u"@I2@"_qs);
    QCOMPARE(carlsLog->key, carl);
    QCOMPARE(carlsLog->searches.size(), 1u);
    QCOMPARE(carlsLog->searches[0].sent, u"carl"_qs);
    const std::vector<PersonLog> all = store->fileLog(file);
    // Three logs: Anna detached with an empty xref and listed first, then Bo and Carl.
    QCOMPARE(all.size(), 3u);
    QCOMPARE(all[0].key.xref, QString());
    QCOMPARE(all[0].searches[0].sent, u"anna"_qs);
}

void TestResearchStore::migratesEarlierVersions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"research.sqlite"_qs);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"version1"_qs);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QString error;
        // Builds the version 1 tables directly, so the store must migrate them on open.
        QVERIFY2(migrateSchema(db, 1, &error), qPrintable(error));
        QSqlQuery query(db);
        // Positional inserts follow version 1's column order, which has no column for searching
        // living people.
        QVERIFY(query.exec(u"INSERT INTO files VALUES (7, '/family/lindqvist.ged', 'PAF', '5.2',"
                           u" '3 MAR 2004', 'Olof Lindqvist')"_qs));
        QVERIFY(
            query.exec(u"INSERT INTO persons VALUES (1, 7, '@I1@', 'Anna LINDQVIST', 1890)"_qs));
        QVERIFY(query.exec(u"INSERT INTO searches VALUES (1, 1, 400, 'Birth', 'Current',"
                           u" 'https://a.example/', 0)"_qs));
        // The query is finished and the connection closed inside the scope, so no handle is left
        // when removeDatabase runs below.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(u"version1"_qs);

    const auto store = openStore(path);
    QVERIFY(store);
    const auto file = store->fileAt(kFile.path);
    QVERIFY(file);
    QCOMPARE(file->id, qint64{7});
    // A migrated file starts with living searches off; the lines below show the new setting can be
    // written.
    QVERIFY(!file->searchLiving);
    QCOMPARE(store->personLog(7, kAnna.xref)->searches[0].sent, u"https://a.example/"_qs);
    QVERIFY(store->setSearchLiving(7, true).ok());
    QVERIFY(store->fileAt(kFile.path)->searchLiving);
}

void TestResearchStore::killedWhileWriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"research.sqlite"_qs);
    QProcess writer;
    startWriter(writer, path, -1, u"kill"_qs);
    QByteArray printed;
    // Reads until 200 lines have arrived, or until 30 seconds pass with no output.
    while (printed.count('\n') < 200 && writer.waitForReadyRead(30'000))
        printed += writer.readAllStandardOutput();
    // If the writer stopped early, its stderr explains why.
    QVERIFY2(printed.count('\n') >= 200, writer.readAllStandardError().constData());
    // Killed with no chance to finish its transaction, so the reopened file must still be
    // consistent.
    writer.kill();
    QVERIFY(writer.waitForFinished(30'000));
    printed += writer.readAllStandardOutput();
    const int committed = static_cast<int>(printed.count('\n'));

    StoreOpening opening = ResearchStore::open(path);
    QVERIFY2(opening.store, qPrintable(opening.message));
    // An empty message means the file was not treated as damaged.
    QCOMPARE(opening.message, QString());
    const QStringList sent = sentOf(*opening.store);
    // The search in flight at the kill may have committed without being printed.
    QVERIFY(sent.size() == committed || sent.size() == committed + 1);
    // Equal to tagged(n) with n entries means numbers 0 to n-1 are all present, with no gaps and
    // no duplicates.
    QCOMPARE(QSet<QString>(sent.begin(), sent.end()), tagged(u"kill"_qs, int(sent.size())));
}

void TestResearchStore::twoWindowsWriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"research.sqlite"_qs);
    constexpr int kEach = 150;
    QProcess first;
    QProcess second;
    // Both writers run at once on the same file, person and key.
    startWriter(first, path, kEach, u"first"_qs);
    startWriter(second, path, kEach, u"second"_qs);
    for (QProcess* writer : {&first, &second}) {
        QVERIFY(writer->waitForFinished(120'000));
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    }
    const auto store = openStore(path);
    QVERIFY(store);
    const QStringList sent = sentOf(*store);
    QCOMPARE(sent.size(), 2 * kEach);
    QCOMPARE(QSet<QString>(sent.begin(), sent.end()),
             tagged(u"first"_qs, kEach) + tagged(u"second"_qs, kEach));
    // Both processes must have shared one person row instead of each adding its own.
    QCOMPARE(store->persons(fileIn(*store)).size(), 1u);
}

void TestResearchStore::unusableDatabases_data()
{
    // The damage to apply, whether the file should be moved aside with a fresh store opened, and a
    // fragment of the expected message.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("movedAside");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a database") << u"text"_qs << true << u"was damaged. It was moved to"_qs;
    QTest::newRow("damaged pages") << u"pages"_qs << true << u"was damaged. It was moved to"_qs;
    QTest::newRow("written by a newer Kinscope")
        << u"newer"_qs << false << u"was written by a newer Kinscope"_qs;
    QTest::newRow("a folder") << u"folder"_qs << false << u"is not a regular file"_qs;
}

void TestResearchStore::unusableDatabases()
{
    QFETCH(QString, damage);
    QFETCH(bool, movedAside);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"research.sqlite"_qs);
    if (damage == u"text"_qs) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 200 copies of a text line, so the file is plainly not SQLite.
        file.write(QByteArray("Kinscope research notes, typed by hand.\n").repeated(200));
    } else if (damage == u"folder"_qs) {
        QVERIFY(QDir().mkdir(path));
    } else {
        {
            const auto store = openStore(path);
            const qint64 file = fileIn(*store);
            // 300 searches of 200 characters make the file span many pages, so its middle falls
            // among the rows.
            for (int i = 0; i < 300; ++i)
                QVERIFY(store->logSearch(file, kAnna, searchSending(QString(200, u'x'))).ok());
        }
        if (damage == u"newer"_qs) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"newer"_qs);
                db.setDatabaseName(path);
                QVERIFY(db.open());
                // A schema version higher than the store expects, written into an otherwise sound
                // file.
                QVERIFY(QSqlQuery(db).exec(u"PRAGMA user_version = 99"_qs));
                db.close();
            }
            QSqlDatabase::removeDatabase(u"newer"_qs);
        }
        if (damage == u"pages"_qs) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The pages after the schema's, where the searches' rows lie.
            QVERIFY(file.seek(file.size() / 2));
            // Overwrites 8192 bytes with a fill pattern.
            file.write(QByteArray(8192, '\xA5'));
        }
    }
    // A snapshot to prove the moved copy is byte-identical, or that the original was left
    // untouched.
    const QByteArray before = contentOf(path);

    const StoreOpening opening = ResearchStore::open(path);
    QVERIFY2(opening.message.contains(message), qPrintable(opening.message));
    const QStringList aside =
        QDir(dir.path()).entryList({u"research.sqlite.damaged-*"_qs}, QDir::Files, QDir::Name);
    if (movedAside) {
        QVERIFY(opening.store);
        QVERIFY(!aside.isEmpty());
        QCOMPARE(contentOf(dir.filePath(aside[0])), before);
        // The fresh store replacing the damaged file starts empty.
        QVERIFY(opening.store->fileLog(fileIn(*opening.store)).empty());
    } else {
        QVERIFY(!opening.store);
        QVERIFY(aside.isEmpty());
        // Refused files stay as they were, with nothing moved.
        QCOMPARE(contentOf(path), before);
    }
}

void TestResearchStore::diskFull()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"research.sqlite"_qs);
    int logged = 0;
    {
        // A 40-page cap makes writes fail the way they would on a full disk.
        const auto store = openStore(path, {.maxPages = 40});
        QVERIFY(store);
        const qint64 file = fileIn(*store);
        StoreStatus status;
        // The 10000 bound ends the loop even if the cap is never reached.
        while (status.ok() && logged < 10'000) {
            status = store->logSearch(file, kAnna, searchSending(QString(1000, u'x')));
            // Counts only searches that succeeded.
            logged += status.ok() ? 1 : 0;
        }
        QVERIFY(status.diskFull);
        QCOMPARE(status.error, u"The disk is full."_qs);
    }
    const auto store = openStore(path);
    // After reopening, the failed write has left nothing behind and every earlier search remains.
    QCOMPARE(sentOf(*store).size(), logged);
    // Shows the cap let at least one search through before failing.
    QVERIFY(logged > 0);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Program, flag, path, count and tag: the form startWriter uses. Anything else runs the tests.
    if (args.size() == 5 && args[1] == u"--write-searches"_qs)
        return writeSearches(args[2], args[3].toInt(), args[4]);
    TestResearchStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_research_store.moc"
