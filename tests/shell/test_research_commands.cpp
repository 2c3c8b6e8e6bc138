// The research log as the session wires it: what every control that starts a search logs, the
// guard in front of each, the outcomes, notes and citations across a restart, the grid's filter
// and the export.

#include "data/native_path.h"
#include "shell/search_log.h"
#include "shell/session.h"
#include "tests/support/bounds.h"
#include "tests/support/session_services.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

namespace {

const QString kSample = QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged");
// The sample family's two Lindqvists.
constexpr int kJohan = 3;
constexpr int kMaria = 11;

// Anna and Bo, born in 1950 and 1948, married in 1975: possibly living, both.
const QByteArray kLiving = "0 HEAD\n1 SOUR TEST\n1 DATE 1 JAN 2024\n"
                           "0 @I1@ INDI\n1 NAME Anna /Lindqvist/\n1 SEX F\n1 BIRT\n"
                           "2 DATE 12 MAY 1950\n2 PLAC Leeds, Yorkshire, England\n1 FAMS @F1@\n"
                           "0 @I2@ INDI\n1 NAME Bo /Dahl/\n1 SEX M\n1 BIRT\n2 DATE 1948\n"
                           "1 FAMS @F1@\n"
                           "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 MARR\n2 DATE 1975\n0 TRLR\n";

// The controls that start a search, as the session offers them to the window.
enum class Entry
{
    SearchMenu,    // a kind of the Search menu, or its tool bar button
    ComboBox,      // a resource chosen in the combo box, then searched
    GeneralSearch, // the lower part of the Search menu
    DoubleClick,
    DoubleClickShift, // a FreeBMD form fill whatever the resource
    FreeBmdForm,      // a kind of the FreeBMD resource
    ResearchPanel,
};

void runEntry(Session& session, Entry entry)
{
    SearchController& searches = session.search();
    switch (entry) {
    case Entry::SearchMenu:
        searches.search(SearchKind::Birth);
        break;
    case Entry::ComboBox:
        searches.comboClicked(0);
        searches.search(SearchKind::Birth);
        break;
    case Entry::GeneralSearch:
        searches.search(GeneralSearch::Web);
        break;
    case Entry::DoubleClick:
        searches.doubleClick(session.highlightedPerson(), Qt::NoModifier);
        break;
    case Entry::DoubleClickShift:
        searches.doubleClick(session.highlightedPerson(), Qt::ShiftModifier);
        break;
    case Entry::FreeBmdForm:
        searches.selectResource(kFreeBmdCode);
        searches.search(SearchKind::Marriage);
        break;
    case Entry::ResearchPanel:
        searches.searchOn(700, *kindToRerun(700, {}));
        break;
    }
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestResearchCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeSessionServices> m_fake;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString filePath(const QString& name) const { return m_dir->filePath(name); }

    Session& open(const QString& path)
    {
        m_fake->browsers.prepare = [](FakeBrowserWindow& window) {
            window.formElements = {u"Type"_qs,       u"Surname"_qs,
                                   u"given"_qs,      u"start"_qs,
                                   u"sq"_qs,         u"End"_qs,
                                   u"Action"_qs,     u"last_name"_qs,
                                   u"first_name"_qs, u"from_year"_qs,
                                   u"to_year"_qs,    u"from_quarter"_qs,
                                   u"to_quarter"_qs, u"search_form_submit"_qs};
        };
        m_session = std::make_unique<Session>(m_fake->services());
        // Searches read the program's own addresses, not a file of the user's.
        m_session->search().currentSites().setPath(QString());
        QSignalSpy loading(m_session.get(), &Session::loadingChanged);
        m_session->openFile(path);
        while (m_session->isLoading() && loading.wait(kEventBound)) {
        }
        return *m_session;
    }
    // The sample family in a folder of the test's own, where its tag file may go.
    QString sampleFile()
    {
        const QString path = filePath(u"sample-family.ged"_qs);
        if (!QFile::exists(path))
            QFile::copy(kSample, path);
        return path;
    }
    QString livingFile()
    {
        const QString path = filePath(u"living.ged"_qs);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(kLiving);
        return path;
    }
    ResearchCommands& research() { return m_session->research(); }
    int navigations() const
    {
        return m_fake->browsers.last ? static_cast<int>(m_fake->browsers.last->navigations.size())
                                     : 0;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_fake = std::make_unique<FakeSessionServices>();
    }
    void cleanup()
    {
        m_session.reset();
        m_fake.reset();
    }

    void everyEntryIsGuardedAndLogged_data();
    void everyEntryIsGuardedAndLogged();
    void outcomesSurviveARestart();
    void filterHoldsThroughSortFindAndTags();
    void exportWritesTheLog_data();
    void exportWritesTheLog();
    void exportNeverWritesThroughALink();
};

void TestResearchCommands::everyEntryIsGuardedAndLogged_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("resource");
    QTest::addColumn<QString>("kind");

    const auto general =
        std::ranges::find(generalSearchItems(), GeneralSearch::Web, &GeneralSearchItem::search);
    QTest::newRow("search menu") << Entry::SearchMenu << 1 << u"Birth"_qs;
    QTest::newRow("combo box") << Entry::ComboBox
                               << resourcesOf(ResourceGroup::FamilySearch).front().code
                               << u"Birth"_qs;
    QTest::newRow("general search") << Entry::GeneralSearch << general->selectCode << u"General"_qs;
    QTest::newRow("double-click") << Entry::DoubleClick << 1 << u"Birth"_qs;
    QTest::newRow("double-click with Shift")
        << Entry::DoubleClickShift << kFreeBmdCode << u"FreeBMD Marriages"_qs;
    QTest::newRow("FreeBMD form") << Entry::FreeBmdForm << kFreeBmdCode << u"Marriage"_qs;
    QTest::newRow("research panel")
        << Entry::ResearchPanel << 700 << toUnicode(kindName(*kindToRerun(700, {})));
}

// Anna may be living: each control asks first and sends nothing until she agrees; then the
// search goes out and the log holds it.
void TestResearchCommands::everyEntryIsGuardedAndLogged()
{
    QFETCH(Entry, entry);
    QFETCH(int, resource);
    QFETCH(QString, kind);
    m_fake->research.unanswered = GuardAnswer::Cancel;
    Session& session = open(livingFile());
    QCOMPARE(session.highlightedPerson(), 1);
    QCOMPARE(session.livingText(), u"possibly living"_qs);

    runEntry(session, entry);
    QCOMPARE(m_fake->research.asked.size(), 1);
    QCOMPARE(navigations(), 0);
    QVERIFY(research().log().personLogs().empty());

    m_fake->research.answers = {GuardAnswer::SearchOnce};
    runEntry(session, entry);
    QCOMPARE(m_fake->research.asked.size(), 2);
    QVERIFY(navigations() > 0);
    // The question says who, what and where.
    const QString question = m_fake->research.asked.last();
    const QUrl page(m_fake->browsers.last->navigations.first());
    QVERIFY2(question.contains(page.host()), qPrintable(question));
    QVERIFY2(question.contains(u"Anna"_qs), qPrintable(question));
    QVERIFY2(question.contains(u"Lindqvist"_qs, Qt::CaseInsensitive), qPrintable(question));

    const std::vector<PersonLog> logs = research().log().personLogs();
    QCOMPARE(logs.size(), 1u);
    QCOMPARE(logs[0].key.xref, u"@I1@"_qs);
    QCOMPARE(logs[0].searches.size(), 1u);
    const SearchRecord& logged = logs[0].searches[0];
    QCOMPARE(logged.resource, resource);
    QCOMPARE(logged.kind, kind);
    QCOMPARE(logged.addressSet, u"Current"_qs);
    QVERIFY2(logged.sent.contains(u"Anna"_qs), qPrintable(logged.sent));
    QVERIFY(research().log().marks().marks(1) & MarkSearched);
}

void TestResearchCommands::outcomesSurviveARestart()
{
    open(sampleFile());
    m_session->highlight(kJohan);
    // No browser window yet: nothing to cite, and the user hears so.
    research().citeBrowserPage();
    QVERIFY(m_fake->prompts.shown.last().contains(u"no page to cite"_qs));

    m_session->search().selectResource(1);
    m_session->search().search(SearchKind::Birth);
    FakeBrowserWindow& window = *m_fake->browsers.last;
    window.location = QUrl(u"https://records.example/ark/1"_qs);
    window.title = u"Johan Peter Lindqvist <baptism>"_qs;
    research().markOutcome(Outcome::Revisit);
    m_fake->prompts.texts = {u"Try the 1841 census"_qs};
    research().editNote();
    research().citeBrowserPage();

    m_session.reset();
    open(sampleFile());
    const std::vector<PanelRow> rows = research().log().panel(kJohan);
    const auto igi = std::ranges::find(rows, 1, &PanelRow::resource);
    QVERIFY(igi != rows.end());
    QCOMPARE(igi->outcome, Outcome::Revisit);
    QCOMPARE(igi->note, u"Try the 1841 census"_qs);
    QCOMPARE(igi->lastKind, u"Birth"_qs);
    QCOMPARE(igi->citations.size(), 1u);
    QCOMPARE(igi->citations[0].title, u"Johan Peter Lindqvist <baptism>"_qs);
    QCOMPARE(igi->citations[0].address, u"https://records.example/ark/1"_qs);
    QCOMPARE(research().log().marks().marks(kJohan), std::uint8_t(MarkSearched | MarkRevisit));
    // The note offered again is the one kept; an emptied note clears it.
    m_session->highlight(kJohan);
    m_fake->prompts.texts = {QString(u""_qs)};
    research().editNote();
    QCOMPARE(m_fake->prompts.offered.last(), u"Try the 1841 census"_qs);
    const std::vector<PanelRow> after = research().log().panel(kJohan);
    QCOMPARE(std::ranges::find(after, 1, &PanelRow::resource)->note, QString());
}

// The filter names people, so a sort moves them and it still shows them; Find looks only
// among them; a tag toggled in the filtered grid marks the person it was meant for.
void TestResearchCommands::filterHoldsThroughSortFindAndTags()
{
    Session& session = open(sampleFile());
    ResearchLog& log = research().log();
    QVERIFY(log.setOutcome(kJohan, 1, Outcome::Revisit));
    QVERIFY(log.setOutcome(kMaria, 700, Outcome::Revisit));
    const PersonFilter& filter = session.gridFilter();
    const auto shownPeople = [&] {
        QList<int> people;
        for (int row = 0; row < filter.rowCount(); ++row)
            if (session.grid().isIndividual(filter.personAt(row)))
                people << filter.personAt(row);
        return people;
    };

    research().setFilter(ResearchFilter::Revisit);
    QCOMPARE(shownPeople(), (QList<int>{kJohan, kMaria}));
    // The trailing row stays below them; the highlight moved to the first one shown.
    QCOMPARE(filter.rowCount(), 3);
    QCOMPARE(session.highlightedPerson(), kJohan);

    session.toolbarSort(Qt::DescendingOrder);
    QCOMPARE(shownPeople(), (QList<int>{kMaria, kJohan}));
    QCOMPARE(filter.rowOf(kJohan), 1);
    QCOMPARE(session.highlightedPerson(), kJohan);

    session.setFindText(u"Bjørnstad"_qs);
    session.findNext();
    QCOMPARE(session.highlightedPerson(), kJohan);
    QVERIFY(m_fake->prompts.shown.last().contains(u"No name contains"_qs));
    session.setFindText(u"lindqvist"_qs);
    session.findNext();
    QCOMPARE(session.highlightedPerson(), kMaria);

    session.tags().toggle(kMaria);
    QVERIFY(session.grid().isMarked(kMaria));
    QVERIFY(filter.index(filter.rowOf(kMaria), 0).data(IndividualGrid::MarkedRole).toBool());
    QVERIFY(!filter.index(filter.rowOf(kJohan), 0).data(IndividualGrid::MarkedRole).toBool());

    // Not yet searched on the selected resource: everyone but the one searched there.
    QVERIFY(log.logSearch(
        5, {1, u"Birth"_qs, u"Current"_qs, u"x"_qs, QDateTime::currentDateTimeUtc()}));
    session.search().selectResource(1);
    research().setFilter(ResearchFilter::NotSearchedOn);
    QCOMPARE(shownPeople().size(), session.tables().IndividualCount - 1);
    QVERIFY(!filter.shows(5));

    // Another file, or none, shows everyone again.
    QVERIFY(session.closeCommand());
    QVERIFY(!filter.active());
    QCOMPARE(research().filter(), ResearchFilter::All);
}

void TestResearchCommands::exportWritesTheLog_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("csv") << ExportFormat::Csv << false << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("html") << ExportFormat::Html << false << QByteArray("<!DOCTYPE html>");
    QTest::newRow("csv, tagged") << ExportFormat::Csv << true << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("html, tagged") << ExportFormat::Html << true << QByteArray("<!DOCTYPE html>");
}

void TestResearchCommands::exportWritesTheLog()
{
    QFETCH(ExportFormat, format);
    QFETCH(bool, tagged);
    QFETCH(QByteArray, start);
    Session& session = open(sampleFile());
    const QDateTime time = QDateTime::currentDateTimeUtc();
    QVERIFY(research().log().logSearch(kJohan, {1, u"Birth"_qs, u"Current"_qs, u"a"_qs, time}));
    QVERIFY(research().log().logSearch(kMaria, {700, u"General"_qs, u"Current"_qs, u"b"_qs, time}));
    session.tags().toggle(kMaria);

    // Through the file dialog; a second export to the same file asks before replacing it.
    const QString path = filePath(u"export"_qs);
    for (int i = 0; i < 2; ++i) {
        m_fake->files.paths = {path};
        research().exportLog(format, tagged);
    }
    QVERIFY2(m_fake->prompts.shown.last().contains(u"overwrite"_qs),
             qPrintable(m_fake->prompts.shown.join(u"//"_qs)));
    const QByteArray content = contentOf(path);
    QVERIFY2(content.startsWith(start), content.left(40).constData());
    QVERIFY(content.contains("Maria Kristina"));
    QCOMPARE(content.contains("Johan Peter"), !tagged);
}

void TestResearchCommands::exportNeverWritesThroughALink()
{
    open(sampleFile());
    QVERIFY(research().log().logSearch(
        kJohan, {1, u"Birth"_qs, u"Current"_qs, u"a"_qs, QDateTime::currentDateTimeUtc()}));
    const QString target = filePath(u"precious.txt"_qs);
    const QString link = filePath(u"export.csv"_qs);
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    QVERIFY(QFile::link(target, link));
    QVERIFY(!research().writeExport(link, ExportFormat::Csv, false));
    QCOMPARE(contentOf(target), QByteArray("keep me"));
    QVERIFY(nativeFileInfo(link).isLink);
    QVERIFY(m_fake->prompts.shown.last().contains(u"not a regular file"_qs));
}

QTEST_GUILESS_MAIN(TestResearchCommands)
#include "test_research_commands.moc"
