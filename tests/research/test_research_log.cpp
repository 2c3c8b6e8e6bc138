/*
 * Tests the research log. possiblyLiving judges whether a person may be alive or is private.
 * ResearchLog asks before searching such a person and keeps searches, outcomes, notes and
 * citations in a ResearchStore file. matchPersons reattaches logged people to a re-exported file,
 * and three exporters write a PersonLog as CSV, HTML and TSV. Fixture holds a temporary folder,
 * the loaded family, the store, and a FakeResearchPrompts whose queued answers the log consumes
 * and whose recorded questions and warnings the tests read. reopen rebuilds log and store to act
 * as a restart.
 */
#include "research/living_guard.h"
#include "research/person_match.h"
#include "research/research_export.h"
#include "research/research_log.h"
#include "tests/support/fake_research_prompts.h"
#include "tests/support/load.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// A fixed today keeps the age thresholds from moving with the calendar.
const QDate kToday(2024, 6, 1);

// Anna, living; Bo, long dead; Carl, private.
const QByteArray kFamily = gedcom(
    {"0 HEAD", "1 SOUR PAF", "1 DATE 3 MAR 2004", "0 @I1@ INDI", "1 NAME Anna /Lindqvist/",
     "1 BIRT", "2 DATE 12 MAY 1950", "0 @I2@ INDI", "1 NAME Bo /Dahl/", "1 BIRT", "2 DATE 1850",
     "1 DEAT", "2 DATE 1920", "0 @I3@ INDI", "1 NAME Carl /Berg/", "1 RESN privacy", "0 TRLR"});

FileIdentity identityOf(const QString& path)
{
    // The source and date strings match kFamily's header lines; the path tells files apart.
    return {path, u"PAF"_qs, {}, u"3 MAR 2004"_qs, {}};
}

SearchRecord search(int resource, const QString& sent)
{
    // Kind and address set are fixed; only the resource and the sent text vary, and the time is
    // the current UTC time.
    return {resource, u"Birth"_qs, u"Current"_qs, sent, QDateTime::currentDateTimeUtc()};
}

// A log over the family file with a store in a temporary folder.
struct Fixture
{
    // Members are built in declaration order, so the folder exists before the store opens in it,
    // and it is removed only after the log and store are gone.
    QTemporaryDir dir;
    Loaded family = loadBytes(kFamily);
    std::unique_ptr<ResearchStore> store =
        ResearchStore::open(dir.filePath(u"research.sqlite"_qs)).store;
    FakeResearchPrompts prompts;
    // Created in reopen, since it needs the store and prompts first.
    std::unique_ptr<ResearchLog> research;

    Fixture() { reopen(); }
    ResearchLog& log() { return *research; }
    // The file opened as after a restart, by the name given.
    void reopen(const QString& name = u"family.ged"_qs)
    {
        // The log holds the store's raw pointer, so it is dropped before the store.
        research.reset();
        store.reset();
        // Opening the same store file again shows what survived the restart.
        store = ResearchStore::open(dir.filePath(u"research.sqlite"_qs)).store;
        research = std::make_unique<ResearchLog>(store.get(), prompts);
        // Today is set before the file is opened.
        research->setToday(kToday);
        // The path comes from the name, so another name reads as another or a moved file.
        research->openFile(identityOf(dir.filePath(name)), *family.tables);
    }
};

PersonLog exportFixture()
{
    // The strings carry quotes, newlines, tabs, markup, a leading = and a script address, so each
    // exporter's escaping shows.
    const QDateTime time(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    PersonLog log;
    log.key = {u"@I1@"_qs, u"Anna \"Annie\" LINDQVIST"_qs, 1950};
    log.searches.push_back(
        {400, u"Birth"_qs, u"Current"_qs, u"type=1\nsurname=Lindqvist, Anna\tx"_qs, time});
    log.outcomes.push_back({400,
                            Outcome::Revisit,
                            u"<script>alert(1)</script>, \"two\"\nlines\tand =tab"_qs,
                            time,
                            {{u"Births <Mar> 1950"_qs, u"javascript:alert(1)"_qs, time},
                             {u"Index"_qs, u"https://b.example/?a=1&b=\"2\""_qs, time}}});
    return log;
}

} // namespace

class TestResearchLog : public QObject
{
    Q_OBJECT

private slots:
    void possiblyLiving_data();
    void possiblyLiving();
    void guardAsks();
    void matchesReexports_data();
    void matchesReexports();
    void marksAndFilters();
    void panelAfterRestart();
    void movedFileReattached();
    void diskFullIsReported();
    void csvEscapes();
    void htmlEscapes();
    void tsvEscapes();
};

void TestResearchLog::possiblyLiving_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<LivingReason>("reason");
    const auto living = LivingReason::RecentYear;
    const auto none = LivingReason::None;
    // Birth years down to kToday's year minus 110 count as possibly living; minus 111 does not.
    QTest::newRow("born 1950") << QList<QByteArray>{"1 BIRT", "2 DATE 12 MAY 1950"} << living;
    QTest::newRow("born 110 years ago") << QList<QByteArray>{"1 BIRT", "2 DATE 1914"} << living;
    QTest::newRow("born 111 years ago") << QList<QByteArray>{"1 BIRT", "2 DATE 1913"} << none;
    // A range is judged by its latest year.
    QTest::newRow("born in a range ending late")
        << QList<QByteArray>{"1 BIRT", "2 DATE BET 1900 AND 1920"} << living;
    QTest::newRow("dual year counts by its first")
        << QList<QByteArray>{"1 BIRT", "2 DATE 1913/14"} << none;
    // Any death or burial, even with no date, rules living out.
    QTest::newRow("died") << QList<QByteArray>{"1 BIRT", "2 DATE 1950", "1 DEAT", "2 DATE 2001"}
                          << none;
    QTest::newRow("buried, place only")
        << QList<QByteArray>{"1 BIRT", "2 DATE 1950", "1 BURI", "2 PLAC Visby"} << none;
    QTest::newRow("christened 1960") << QList<QByteArray>{"1 CHR", "2 DATE 3 JUN 1960"} << living;
    // A christening stands in when the birth has no year.
    QTest::newRow("birth without year, christened long ago")
        << QList<QByteArray>{"1 BIRT", "2 PLAC Lund", "1 CHR", "2 DATE 1801"} << none;
    // Marriage year minus 20 is used as a birth year: 1940 gives 1920, living, and 1925 gives
    // 1905, not.
    QTest::newRow("married 1940, so born about 1920")
        << QList<QByteArray>{"1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 1940"}
        << living;
    QTest::newRow("married 1925, so born about 1905")
        << QList<QByteArray>{"1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 1925"}
        << none;
    QTest::newRow("no dates at all") << QList<QByteArray>{} << none;
    // A privacy or confidential restriction, in any case, wins over being long dead; "locked" is
    // no privacy.
    QTest::newRow("privacy, long dead")
        << QList<QByteArray>{"1 BIRT", "2 DATE 1800", "1 DEAT", "2 DATE 1870", "1 RESN privacy"}
        << LivingReason::Restricted;
    QTest::newRow("CONFIDENTIAL in capitals")
        << QList<QByteArray>{"1 RESN CONFIDENTIAL"} << LivingReason::Restricted;
    QTest::newRow("locked is no privacy")
        << QList<QByteArray>{"1 BIRT", "2 DATE 1800", "1 RESN locked"} << none;
}

void TestResearchLog::possiblyLiving()
{
    QFETCH(QList<QByteArray>, lines);
    // The lines go under HEAD and an @I1@ record, so they describe individual 1, and the marriage
    // rows add a family naming it as husband.
    lines.prepend("0 @I1@ INDI");
    lines.prepend("0 HEAD");
    const Loaded loaded = loadBytes(gedcom(lines));
    QTEST(kinscope::possiblyLiving(*loaded.tables, 1, kToday), "reason");
}

void TestResearchLog::guardAsks()
{
    Fixture f;
    const std::vector<std::pair<QString, QString>> values = {{u"Surname"_qs, u"Lindqvist"_qs},
                                                             {u"Birth year"_qs, u"1950"_qs}};
    // Cancel stops the search; the question names who, what and where.
    QVERIFY(!f.log().allowSearch(1, values, u"www.freebmd.org.uk"_qs));
    QCOMPARE(f.prompts.asked.size(), 1);
    for (const QString& part : {u"Anna LINDQVIST"_qs, u"Surname: Lindqvist"_qs,
                                u"Birth year: 1950"_qs, u"www.freebmd.org.uk"_qs})
        QVERIFY2(f.prompts.asked[0].contains(part), qPrintable(part));
    // The dead are searched unasked, the private asked about.
    QVERIFY(f.log().allowSearch(2, values, u"h"_qs));
    f.prompts.answers = {GuardAnswer::SearchOnce};
    // The private person is asked, and SearchOnce allows it this time only.
    QVERIFY(f.log().allowSearch(3, values, u"h"_qs));
    QVERIFY(f.prompts.asked.last().contains(u"private"_qs));
    // Search once asks again next time; Always for this file does not, after a restart too.
    f.prompts.answers = {GuardAnswer::AlwaysForFile};
    QVERIFY(f.log().allowSearch(1, values, u"h"_qs));
    // The living person is asked again despite the earlier SearchOnce: the third question.
    QCOMPARE(f.prompts.asked.size(), 3);
    f.reopen();
    QVERIFY(f.log().allowSearch(1, values, u"h"_qs));
    // After the restart there is no new question, so AlwaysForFile was kept in the store for this
    // file.
    QCOMPARE(f.prompts.asked.size(), 3);
    // Another file is asked about afresh, unless the guard is off.
    f.reopen(u"other.ged"_qs);
    // With no answer queued the question goes unanswered and the search is refused: the fourth
    // question.
    QVERIFY(!f.log().allowSearch(1, values, u"h"_qs));
    QCOMPARE(f.prompts.asked.size(), 4);
    f.log().setGuardEnabled(false);
    // With the guard off nothing is asked.
    QVERIFY(f.log().allowSearch(1, values, u"h"_qs));
    QCOMPARE(f.prompts.asked.size(), 4);
}

using Keys = QList<PersonKey>;

void TestResearchLog::matchesReexports_data()
{
    QTest::addColumn<Keys>("logged");
    QTest::addColumn<Keys>("file");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("moved");     // "logged index>new xref"
    QTest::addColumn<QStringList>("unmatched"); // "logged index" and "+" when its xref is taken
    const PersonKey anna{u"@I1@"_qs, u"Anna LINDQVIST"_qs, 1950};
    const PersonKey bo{u"@I2@"_qs, u"Bo DAHL"_qs, 1850};
    const auto as = [](PersonKey key, const QString& xref) {
        key.xref = xref;
        return key;
    };
    // Same identifier, name and year: both are kept.
    QTest::newRow("same file") << Keys{anna, bo} << Keys{anna, bo} << 2 << QStringList{}
                               << QStringList{};
    QTest::newRow("identifiers swapped")
        << Keys{anna, bo} << Keys{as(anna, u"@I2@"_qs), as(bo, u"@I1@"_qs)} << 0
        << QStringList{u"0>@I2@"_qs, u"1>@I1@"_qs} << QStringList{};
    // A renumbered person moves to the new identifier. The removed one is unmatched with no "+",
    // as @I2@ is no longer in the file.
    QTest::newRow("renumbered, one removed") << Keys{anna, bo} << Keys{as(anna, u"@P7@"_qs)} << 0
                                             << QStringList{u"0>@P7@"_qs} << QStringList{u"1"_qs};
    // The logged identifier now belongs to someone with another name: unmatched, and the "+" flags
    // the taken identifier.
    QTest::newRow("identifier now someone else's")
        << Keys{anna} << Keys{as(bo, u"@I1@"_qs)} << 0 << QStringList{} << QStringList{u"0+"_qs};
    // One letter changed in the name is enough to break the match.
    QTest::newRow("name corrected") << Keys{anna} << Keys{{u"@I1@"_qs, u"Anna LINDQUIST"_qs, 1950}}
                                    << 0 << QStringList{} << QStringList{u"0+"_qs};
    // Two file persons with the same name and year make the match ambiguous, so neither is chosen.
    QTest::newRow("twins in the file match neither")
        << Keys{anna} << Keys{as(anna, u"@I5@"_qs), as(anna, u"@I6@"_qs)} << 0 << QStringList{}
        << QStringList{u"0"_qs};
    // Two logged entries with one key claim one file person, and neither gets it.
    QTest::newRow("two logged claim one person")
        << Keys{anna, as(anna, u"@I9@"_qs)} << Keys{as(anna, u"@I4@"_qs)} << 0 << QStringList{}
        << QStringList{u"0"_qs, u"1"_qs};
}

void TestResearchLog::matchesReexports()
{
    QFETCH(Keys, logged);
    QFETCH(Keys, file);
    std::vector<StoredPerson> stored;
    // Each logged key's id is its index in the data row, as the moved and unmatched strings
    // expect.
    for (qsizetype i = 0; i < logged.size(); ++i)
        stored.push_back({i, logged[i]});
    // people[0] is an empty key, so the file's people sit at 1 upward, as individual numbers do
    // elsewhere.
    std::vector<PersonKey> people(1);
    people.insert(people.end(), file.begin(), file.end());
    const PersonMatch match = matchPersons(stored, people);
    QTEST(match.kept, "kept");
    QStringList moved;
    for (const auto& [id, key] : match.moved)
        moved << QString::number(id) + u'>' + key.xref;
    QTEST(moved, "moved");
    QStringList unmatched;
    for (const PersonMatch::Unmatched& person : match.unmatched)
        unmatched << QString::number(person.person.id) +
                         (person.identifierTaken ? u"+"_qs : u""_qs);
    QTEST(unmatched, "unmatched");
}

void TestResearchLog::marksAndFilters()
{
    Fixture f;
    QVERIFY(f.log().logSearch(1, search(400, u"a"_qs)));
    QVERIFY(f.log().setOutcome(2, 700, Outcome::Revisit));
    QVERIFY(f.log().setOutcome(3, 400, Outcome::Found));
    const auto check = [&](const ResearchMarks& marks) {
        // Person 1 has only a search, person 2 an outcome on resource 700 and person 3 an outcome
        // on 400.
        QCOMPARE(marks.marks(1), std::uint8_t{MarkSearched});
        QCOMPARE(marks.marks(2), std::uint8_t{MarkRevisit});
        QCOMPARE(marks.marks(3), std::uint8_t{MarkFound});
        // select gives one flag per person with slot 0 unused, and only person 2 is Revisit.
        QCOMPARE(marks.select(ResearchFilter::Revisit, 0),
                 (std::vector<bool>{false, false, true, false}));
        // Person 3 has an outcome on 400 but no logged search there, so it still counts as not
        // searched on 400.
        QCOMPARE(marks.select(ResearchFilter::NotSearchedOn, 400),
                 (std::vector<bool>{false, false, true, true}));
    };
    check(f.log().marks());
    f.reopen();
    // The marks survive a restart.
    check(f.log().marks());
    // Clearing the only Revisit takes the person out of the filter.
    QVERIFY(f.log().setOutcome(2, 700, Outcome::None));
    QVERIFY(!f.log().marks().accepts(2, ResearchFilter::Revisit, 0));
    QCOMPARE(f.log().marks().marks(2), std::uint8_t{0});
}

void TestResearchLog::panelAfterRestart()
{
    Fixture f;
    const QDateTime first(QDate(2024, 1, 1), QTime(10, 0), Qt::UTC);
    const QDateTime last(QDate(2024, 2, 1), QTime(10, 0), Qt::UTC);
    // The later search is logged first, so the panel must pick the last search by time, not by
    // insertion.
    QVERIFY(f.log().logSearch(1, {400, u"Marriage"_qs, u"Current"_qs, u"x"_qs, last}));
    QVERIFY(f.log().logSearch(1, {400, u"Birth"_qs, u"Current"_qs, u"y"_qs, first}));
    QVERIFY(f.log().setOutcome(1, 400, Outcome::NothingFound));
    QVERIFY(f.log().setNote(1, 400, u"Try the 1951 quarter"_qs));
    QVERIFY(f.log().cite(1, 400, {u"Births Jun 1950"_qs, u"https://b.example/"_qs, last}));
    f.reopen();
    const std::vector<PanelRow> rows = f.log().panel(1);
    // The panel has one row per search resource, logged or not.
    QCOMPARE(rows.size(), searchResources().size());
    const auto freeBmd = std::find_if(rows.begin(), rows.end(),
                                      [](const PanelRow& row) { return row.resource == 400; });
    QCOMPARE(freeBmd->lastSearch, last);
    QCOMPARE(freeBmd->lastKind, u"Marriage"_qs);
    QCOMPARE(freeBmd->outcome, Outcome::NothingFound);
    QCOMPARE(freeBmd->note, u"Try the 1951 quarter"_qs);
    QCOMPARE(freeBmd->citations.size(), 1u);
    // Another person's panel is empty.
    for (const PanelRow& row : f.log().panel(2))
        QVERIFY(!row.lastSearch.isValid() && row.outcome == Outcome::None);
}

void TestResearchLog::movedFileReattached()
{
    Fixture f;
    QVERIFY(f.log().logSearch(1, search(400, u"a"_qs)));
    // The same file under another name: the user says it is the logged one.
    f.prompts.chosenFile = 0;
    f.reopen(u"renamed.ged"_qs);
    // The offered file is the logged path, shown with native separators.
    QCOMPARE(f.prompts.offeredFiles,
             QStringList{QDir::toNativeSeparators(f.dir.filePath(u"family.ged"_qs))});
    // After reattaching, the old marks and logs belong to the renamed file.
    QCOMPARE(f.log().marks().marks(1), std::uint8_t{MarkSearched});
    QCOMPARE(f.log().personLogs().size(), 1u);
}

void TestResearchLog::diskFullIsReported()
{
    Fixture f;
    // A store capped at 30 pages fills after a few searches of 2000 characters each.
    const auto full = ResearchStore::open(f.dir.filePath(u"full.sqlite"_qs), {.maxPages = 30});
    ResearchLog log(full.store.get(), f.prompts);
    log.openFile(identityOf(f.dir.filePath(u"family.ged"_qs)), *f.family.tables);
    int logged = 0;
    // Stops at the first failed log, or at 10,000 as a cap.
    while (log.logSearch(1, search(400, QString(2000, u'x'))) && logged < 10'000)
        ++logged;
    // Exactly one warning, for the failed search only.
    QCOMPARE(f.prompts.warned.size(), 1);
    QVERIFY2(f.prompts.warned[0].contains(u"The search was not logged: the disk that holds"_qs),
             qPrintable(f.prompts.warned[0]));
    // What was logged before stays, and the mark counts only it.
    QCOMPARE(log.personLogs()[0].searches.size(), std::size_t(logged));
}

void TestResearchLog::csvEscapes()
{
    const QByteArray csv = researchCsv({exportFixture()});
    // Starts with the UTF-8 byte order mark, then the header.
    QVERIFY(csv.startsWith("\xEF\xBB\xBFID,Name,"));
    // Fields holding a comma, quote, newline or tab are quoted with inner quotes doubled, and rows
    // end in CRLF. The resource shows by name and not by code. Each search, outcome and citation
    // gets its own row.
    const QList<QByteArray> expected = {
        "@I1@,\"Anna \"\"Annie\"\" LINDQVIST\",1950,Search,2024-05-01T09:00:00Z,FreeBMD Indexes,"
        "Birth,Current,\"type=1\nsurname=Lindqvist, Anna\tx\",,,",
        "@I1@,\"Anna \"\"Annie\"\" LINDQVIST\",1950,Outcome,2024-05-01T09:00:00Z,FreeBMD Indexes,"
        ",,,Revisit,\"<script>alert(1)</script>, \"\"two\"\"\nlines\tand =tab\",",
        "@I1@,\"Anna \"\"Annie\"\" LINDQVIST\",1950,Citation,2024-05-01T09:00:00Z,"
        "FreeBMD Indexes,,,javascript:alert(1),,,Births <Mar> 1950",
    };
    for (const QByteArray& row : expected)
        QVERIFY2(csv.contains(row + "\r\n"), row.constData());
    // A title that a spreadsheet would run as a formula stays text.
    PersonLog formula = exportFixture();
    formula.outcomes[0].citations[0].title = u"=HYPERLINK(\"x\")"_qs;
    // A text starting with = gets a leading apostrophe inside its quotes.
    QVERIFY(researchCsv({formula}).contains(",\"'=HYPERLINK(\"\"x\"\")\"\r\n"));
}

void TestResearchLog::htmlEscapes()
{
    const QByteArray html = researchHtml(u"Lindqvist <family>"_qs, {exportFixture()});
    QVERIFY(!html.contains("<script>"));
    // Markup and quotes in the note become entities, so no script tag survives.
    QVERIFY(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;, &quot;two&quot;"));
    QVERIFY(html.contains("<title>Lindqvist &lt;family&gt;</title>"));
    QVERIFY(html.contains("Anna &quot;Annie&quot; LINDQVIST, born 1950"));
    QVERIFY(html.contains("Births &lt;Mar&gt; 1950"));
    // Only the web's addresses become links.
    QVERIFY(!html.contains("href=\"javascript"));
    // The https address becomes a link with & and quotes escaped; the script address stays plain
    // text.
    QVERIFY(html.contains("<a href=\"https://b.example/?a=1&amp;b=&quot;2&quot;\">"));
}

void TestResearchLog::tsvEscapes()
{
    const std::string tsv = researchTsv({exportFixture()});
    // No byte order mark, LF line ends, and tabs and newlines inside a field are written as \t and
    // \n. The search and its outcome share one row, and the citation is left out.
    const std::string expected =
        "ID\tName\tBirth year\tTime\tCode\tResource\tKind\tAddress set\tSent\tOutcome\tNote\n"
        "@I1@\tAnna \"Annie\" LINDQVIST\t1950\t2024-05-01T09:00:00Z\t400\tFreeBMD Indexes\tBirth\t"
        "Current\ttype=1\\nsurname=Lindqvist, Anna\\tx\tRevisit\t"
        "<script>alert(1)</script>, \"two\"\\nlines\\tand =tab\n";
    QCOMPARE(QByteArray::fromStdString(tsv), QByteArray::fromStdString(expected));
}

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestResearchLog)

#include "test_research_log.moc"
