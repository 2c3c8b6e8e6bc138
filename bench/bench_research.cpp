// Times the research log where the user waits on it: logging one search, which happens at every
// search; loading a file's marks, which happens at every open; each grid filter over 500,000
// people, and the grid's rows narrowed to it; and one person's log for the panel. Usage:
// bench_research [--people N] [--runs N]

#include "data/gedcom_reader.h"
#include "data/read_host.h"
#include "grid/person_filter.h"
#include "research/research_marks.h"
#include "research/research_schema.h"
#include "research/research_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace kinscope;

namespace {

// Runs the work `runs` times and returns the median in milliseconds. std::nth_element only puts
// the middle time in place, which is all that is needed. With an even count it returns the upper
// middle: for runs = 4 that is index 2, the third smallest time. runs must be at least 1, or the
// index reads an empty vector.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// Builds the GEDCOM text in memory with n individuals @I1@ to @In@, all with the same name. It
// reads the text through a silent host, so nothing is shown, and keeps only the tables.
std::unique_ptr<GedcomTables> people(int n)
{
    std::string text = "0 HEAD\n";
    for (int i = 1; i <= n; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Anna /Lindqvist/\n";
    SilentReadHost host;
    return readGedcomBytes(text, host).tables;
}

// A log in which the first `logged` people were searched on two resources, every tenth of them
// marked Revisit and every seventh Found.
void fillLog(const QString& path, int logged)
{
    {
        // Uses a connection named "fill" so the default connection is left alone. The enclosing
        // block destroys db and every query before removeDatabase below; Qt warns when a
        // connection is removed while objects still use it.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"fill"_qs);
        db.setDatabaseName(path);
        db.open();
        QString error;
        // Brings the new file to the current schema so the positional INSERTs below match its
        // columns. Any error is ignored.
        migrateSchema(db, kResearchSchemaVersion, &error);
        // All inserts run in one transaction that commits once below; for 500,000 people that is
        // far quicker than a commit per row.
        db.transaction();
        QSqlQuery query(db);
        // The file row gets id 1, which is the file number that measure passes to personLog,
        // markRows and the other reads.
        query.exec(u"INSERT INTO files VALUES (1, '/bench.ged', '', '', '', '', 0)"_qs);
        QSqlQuery person(db);
        person.prepare(u"INSERT INTO persons VALUES (?, 1, ?, 'Anna LINDQVIST', 0)"_qs);
        QSqlQuery search(db);
        search.prepare(
            u"INSERT INTO searches (person_id, resource, kind, address_set, sent, time)"
            u" VALUES (?, ?, 'Birth', 'Current', 'https://www.example.org/search?q=Anna', 0)"_qs);
        QSqlQuery outcome(db);
        outcome.prepare(u"INSERT INTO outcomes VALUES (?, ?, ?, '', 0)"_qs);
        for (int k = 1; k <= logged; ++k) {
            person.addBindValue(k);
            person.addBindValue(u"@I"_qs + QString::number(k) + u'@');
            person.exec();
            // Every person is searched on resource 400, and on 700 only when k is even (resource 1
            // when odd), so half the logged people have no search on 700.
            for (const int resource : {400, k % 2 == 0 ? 700 : 1}) {
                search.addBindValue(k);
                search.addBindValue(resource);
                search.exec();
            }
            // Outcomes go only on resource 400. A multiple of 10 gets 3, even if it is also a
            // multiple of 7: k = 70 gets 3, while k = 14 gets 1.
            if (k % 10 == 0 || k % 7 == 0) {
                outcome.addBindValue(k);
                outcome.addBindValue(400);
                outcome.addBindValue(k % 10 == 0 ? 3 : 1);
                outcome.exec();
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(u"fill"_qs);
}

// Declared here so that main can come before it.
void measure(const GedcomTables& tables, const QString& path, int logged, int runs);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int n = 500'000;
    int runs = 5;
    // Arguments are read in pairs from index 1, and an unknown flag is skipped along with its
    // value.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--people"_qs)
            n = args[i + 1].toInt();
        else if (args[i] == u"--runs"_qs)
            runs = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    {
        // This small store is separate from the big logs, so logSearch is timed on a nearly empty
        // log.
        const auto store = ResearchStore::open(dir.filePath(u"small.sqlite"_qs)).store;
        qint64 file = 0;
        store->addFile({u"/small.ged"_qs, {}, {}, {}, {}}, &file);
        int i = 0;
        const PersonKey anna{u"@I1@"_qs, u"Anna LINDQVIST"_qs, 1950};
        // Takes at least 101 runs because one search is quick. ++i gives every logged search its
        // own URL.
        const double log = medianMs(std::max(runs, 101), [&] {
            store->logSearch(file, anna,
                             {400, u"Birth"_qs, u"Current"_qs,
                              u"https://www.example.org/search?q=Anna&n="_qs + QString::number(++i),
                              QDateTime::currentDateTimeUtc()});
        });
        std::printf("log one search:            %8.2f ms (goal < 5)\n", log);
    }

    // The tables are built once and shared by both log sizes.
    const auto tables = people(n);
    // A log as years of work leave it, and one in which everybody was searched.
    for (const int logged : {20'000, n}) {
        std::printf("-- %d of %d people logged\n", logged, n);
        measure(*tables, dir.filePath(QString::number(logged) + u".sqlite"_qs), logged, runs);
    }
    return 0;
}

namespace {

void measure(const GedcomTables& tables, const QString& path, int logged, int runs)
{
    fillLog(path, logged);
    const auto store = ResearchStore::open(path).store;
    // @I250000@ is near the middle of the default 500,000 people. It was logged only when logged
    // reaches 250,000, so in the 20,000 log the panel reads a person with no entries.
    const double panel =
        medianMs(std::max(runs, 101), [&] { store->personLog(1, u"@I250000@"_qs); });
    std::printf("one person's log (panel):  %8.2f ms\n", panel);
    std::size_t rowCount = 0;
    // markRows is timed on its own, because the load below calls it again and its time includes
    // this read.
    const double rows = medianMs(runs, [&] { rowCount = store->markRows(1).size(); });
    std::printf("read mark rows:            %8.2f ms, %zu rows\n", rows, rowCount);
    ResearchMarks marks;
    const double load = medianMs(runs, [&] { marks.load(tables, store->markRows(1)); });
    std::printf("load marks:                %8.2f ms\n", load);
    std::size_t chosen = 0;
    // The count of true entries in the selection is the number of people the filter keeps.
    const double revisit = medianMs(runs, [&] {
        const auto selected = marks.select(ResearchFilter::Revisit, 0);
        chosen = static_cast<std::size_t>(std::count(selected.begin(), selected.end(), true));
    });
    std::printf("filter Revisit:            %8.2f ms (goal < 200), %zu people\n", revisit, chosen);
    const double notSearched = medianMs(runs, [&] {
        const auto selected = marks.select(ResearchFilter::NotSearchedOn, 700);
        chosen = static_cast<std::size_t>(std::count(selected.begin(), selected.end(), true));
    });
    std::printf("filter not searched on 700:%8.2f ms (goal < 200), %zu people\n", notSearched,
                chosen);
    // What the grid adds: the filter's rows worked out anew over the sorted grid.
    IndividualGrid grid;
    grid.showFile(tables);
    grid.sortRows(columnIndex(Column::FullName), Qt::DescendingOrder);
    PersonFilter filter(grid);
    const std::vector<bool> selected = marks.select(ResearchFilter::NotSearchedOn, 700);
    const double shown = medianMs(runs, [&] {
        // Each run applies the selection and then an empty one, so the next run applies the
        // selection afresh; the time covers both calls.
        filter.setShown(selected);
        filter.setShown({});
    });
    std::printf("grid shows the filter:     %8.2f ms (with the selection above < 200)\n", shown);
}

} // namespace
