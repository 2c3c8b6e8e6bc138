// The search controller over a session, with the browser test double: what each command hands
// to the browser window, and the state it leaves behind.

#include "shell/session.h"
#include "tests/support/bounds.h"
#include "tests/support/session_services.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// The test family file that start() opens; rows built from the listings use the IDs 1 and 2 in it.
const QString kCouple = QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged");
// Element names of the FreeBMD form at the classic address. start() gives each new fake window
// these and the new site's names, so a fill finds every element unless a test replaces
// browser().formElements.
const QStringList kFreeBmdForm = {u"Type"_qs, u"Surname"_qs, u"given"_qs, u"start"_qs,
                                  u"sq"_qs,   u"End"_qs,     u"Action"_qs};
// The form of FreeBMD's new site, as the current sites fill it.
const QStringList kNewFreeBmdForm = {u"last_name"_qs,         u"first_name"_qs, u"from_year"_qs,
                                     u"from_quarter"_qs,      u"to_year"_qs,    u"to_quarter"_qs,
                                     u"search_form_submit"_qs};

// The lines of an address listing the logic wrote for the couple: "code TAB kind TAB target".
QList<QStringList> listing(int id, bool current)
{
    // The file name joins the ID and, for the current set, a .current suffix: ID 2 under the
    // current set reads search_couple_2.current.addresses.
    QFile file(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple_%1%2.addresses")
                   .arg(id)
                   .arg(current ? u".current"_qs : QString()));
    // A missing listing yields no lines, which the 140-line check in
    // commandsOpenTheListedAddresses_data then catches.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> lines;
    // Empty pieces, such as the one after a final newline, are skipped; every other line splits on
    // tabs into code, kind and target.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QString::fromUtf8(line).split(u'\t');
    return lines;
}

// Finds the kind whose kindName text equals the listing's kind column. The caller dereferences the
// result, so every kind named in a listing must match one.
std::optional<SearchKind> kindNamed(const QString& name)
{
    for (const SearchKind kind : kSearchKinds)
        if (toUnicode(kindName(kind)) == name)
            return kind;
    return std::nullopt;
}

// A match tells the caller that the code column names a general search instead of holding a
// resource number.
std::optional<GeneralSearch> generalNamed(const QString& name)
{
    for (const GeneralSearchItem& item : generalSearchItems())
        if (toUnicode(item.listingName) == name)
            return item.search;
    return std::nullopt;
}

// A listed value as written: one in double quotes has \" and \\ inside.
QString unquoted(const QString& value)
{
    // Values that do not start with a quote, including empty ones, come back unchanged.
    if (!value.startsWith(u'"'))
        return value;
    // Drops the surrounding quotes, then turns each backslash pair into its second character, so a
    // quoted A \"B\" becomes A "B".
    QString text = value.mid(1, value.size() - 2);
    static const QRegularExpression escape(u"\\\\(.)"_qs);
    return text.replace(escape, u"\\1"_qs);
}

// The form writes a listed form target stands for, then the click.
QStringList formActionsOf(const QString& target)
{
    // Form targets give the page address, then name=value or name#value steps, then a closing
    // click=name. Each step becomes its name and sign joined to its unquoted value, kept in order.
    if (target.startsWith(u"Form ")) {
        // Each element's name is a word followed by = or #, after a blank outside quotes.
        static const QRegularExpression step(u" (\\w+[=#])(\"(?:[^\"\\\\]|\\\\.)*\"|\\S*)"_qs);
        QStringList actions;
        for (const QRegularExpressionMatch& match : step.globalMatch(target))
            actions << match.captured(1) + unquoted(match.captured(2));
        // The window test double records a click as click:name, as the FreeBMD branch below shows
        // with click:Action.
        actions.last().replace(u"click="_qs, u"click:"_qs);
        return actions;
    }
    // Any other target must be the classic FreeBMD line with its six fields in fixed order. Type
    // and sq come out with #, the rest with =, and the list ends with the click on Action.
    static const QRegularExpression form(
        u"^FreeBMD Type=(\\d+) Surname=(.*) given=(.*) start=(\\d+) sq=(\\d+) End=(\\d+)$"_qs);
    const QRegularExpressionMatch match = form.match(target);
    // A target of neither shape gives no actions, which cannot equal what the window recorded.
    if (!match.hasMatch())
        return {};
    return {u"Type#"_qs + match.captured(1),
            u"Surname="_qs + unquoted(match.captured(2)),
            u"given="_qs + unquoted(match.captured(3)),
            u"start="_qs + match.captured(4),
            u"sq#"_qs + match.captured(5),
            u"End="_qs + match.captured(6),
            u"click:Action"_qs};
}

} // namespace

class TestSearchController : public QObject
{
    Q_OBJECT

private:
    // Replaced by a fresh value in init, so settings, prompts and windows never carry over from
    // one row to the next.
    FakeSessionServices m_fake;
    // Reset in cleanup, before the next init replaces m_fake, so a session never outlives the
    // services it was built from.
    std::unique_ptr<Session> m_session;

    // One folder serves the whole test object; cleanup deletes the user file in it, so each row
    // starts without one.
    QTemporaryDir m_config;

    // Started as the window starts, with the couple's file open and Mary (ID # 1) highlighted.
    // The address set is the classic one unless told otherwise; a null text leaves the
    // setting at its default.
    Session& start(const QString& addresses = u"Classic"_qs)
    {
        // A null text writes nothing, which leaves the current set in force, as
        // commandsOpenTheListedAddresses and storedAddressSet rely on.
        if (!addresses.isNull())
            m_fake.settings.setValue(u"Settings", u"SearchAddresses", addresses);
        // Runs for each fake window, so a window opened at any point offers both forms' elements.
        m_fake.browsers.prepare = [](FakeBrowserWindow& window) {
            window.formElements = kFreeBmdForm + kNewFreeBmdForm;
        };
        m_session = std::make_unique<Session>(m_fake.services());
        // The current sites read the user file at this path, which exists only once a test writes
        // it.
        m_session->search().currentSites().setPath(userFile());
        // The order the window uses: start, select the start resource, then open the file.
        m_session->start();
        m_session->search().selectStartResource();
        QSignalSpy loading(m_session.get(), &Session::loadingChanged);
        m_session->openFile(kCouple);
        // Opening may finish asynchronously. Each wait allows 30 seconds for loadingChanged, and a
        // wait that times out ends the loop, so the test fails on its checks instead of hanging.
        while (m_session->isLoading() && loading.wait(30'000)) {
        }
        return *m_session;
    }
    SearchController& searches() { return m_session->search(); }
    QString userFile() const { return m_config.filePath(u"current-sites.txt"_qs); }
    void writeUserFile(const QByteArray& text)
    {
        QFile file(userFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The window the fake made last; callers rely on start() having already opened one.
    FakeBrowserWindow& browser() { return *m_fake.browsers.last; }
    // The navigations since the sign-on page of start-up.
    QStringList searchNavigations() const { return m_fake.browsers.last->navigations.mid(1); }

private slots:
    void init();
    void cleanup();
    void commandsOpenTheListedAddresses_data();
    void commandsOpenTheListedAddresses();
    void hostsComeFromTheSettings_data();
    void hostsComeFromTheSettings();
    void generalSearchesSelectTheirResource_data();
    void generalSearchesSelectTheirResource();
    void doubleClick_data();
    void doubleClick();
    void freeBmdSaysWhyItStopped_data();
    void freeBmdSaysWhyItStopped();
    void fillEndsWhenInterrupted_data();
    void fillEndsWhenInterrupted();
    void comboClickRepeatedDoesNothing();
    void optionsApplyToTheHighlightedPerson();
    void theTrailingRowIsNoOne();
    void switchingAddressSets();
    void storedAddressSet_data();
    void storedAddressSet();
    void userFileProblemsAreReportedOnce();
};

void TestSearchController::init()
{
    // A fresh fake per row, so the last row's settings, prompts and navigations are gone.
    m_fake = {};
}

void TestSearchController::cleanup()
{
    m_session.reset();
    // A user file written in one row would otherwise change the current addresses of the next.
    QFile::remove(userFile());
}

// Every command from the state the listing starts each one from: the same individual, found by
// its ID # even when sorting has moved it to another row.
void TestSearchController::commandsOpenTheListedAddresses_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    // Two address sets times two IDs times 140 listing lines give 560 rows, each named from the
    // set, the ID and the line's first two columns, such as "classic 1 700 Birth".
    for (const bool current : {false, true}) {
        for (const int id : {1, 2}) {
            const QList<QStringList> lines = listing(id, current);
            // Every listing must have exactly 140 lines; a missing or short file fails here.
            QVERIFY(lines.size() == 140);
            for (const QStringList& line : lines)
                QTest::addRow("%s %d %s %s", current ? "current" : "classic", id,
                              qPrintable(line[0]), qPrintable(line[1]))
                    << current << id << line[0] << line[1] << line[2];
        }
    }
}

void TestSearchController::commandsOpenTheListedAddresses()
{
    QFETCH(bool, current);
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(QString, kind);
    QFETCH(QString, target);
    // The current sites are the default.
    Session& session = start(current ? QString() : u"Classic"_qs);
    // For ID 2 the individual must be found by ID after the sort, not by the row it first held.
    if (id == 2) {
        // JONES before BROWN: Peter moves up to row 1, and stays highlighted.
        session.highlight(2);
        session.toolbarSort(Qt::DescendingOrder);
        QCOMPARE(session.grid().rowOf(2), 1);
        QCOMPARE(session.highlightedPerson(), 2);
    }
    // A code naming a general search runs that search directly. Any other code is a resource
    // number, which is selected and checked before its kind is searched.
    if (const auto general = generalNamed(code)) {
        searches().search(*general);
    } else {
        searches().selectResource(code.toInt());
        QCOMPARE(searches().selection().CurrentResourceCode, code.toInt());
        searches().search(*kindNamed(kind));
    }

    // The window shows even when the target is "-", which means no page is opened.
    QVERIFY(browser().visible);
    if (target == u"-") {
        QCOMPARE(searchNavigations(), QStringList());
    } else if (target.startsWith(u"FreeBMD ")) {
        QCOMPARE(searchNavigations(), QStringList{u"https://www.freebmd.org.uk/cgi/search.pl"_qs});
        QTRY_COMPARE_WITH_TIMEOUT(browser().formActions, formActionsOf(target), kEventBound);
    } else if (target.startsWith(u"Form ")) {
        // The page address is the second blank-separated word of a Form target.
        QCOMPARE(searchNavigations(), QStringList{target.section(u' ', 1, 1)});
        QTRY_COMPARE_WITH_TIMEOUT(browser().formActions, formActionsOf(target), kEventBound);
    } else {
        // Both sides go through QUrl in tolerant mode, so the listing can hold an address as
        // written and still compare equal.
        QCOMPARE(searchNavigations(), QStringList{QUrl(target, QUrl::TolerantMode).toString()});
    }
    // No command in any listing should put up a prompt.
    QVERIFY(m_fake.prompts.shown.isEmpty());
}

void TestSearchController::hostsComeFromTheSettings_data()
{
    QTest::addColumn<QString>("addresses");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address");
    // The query that the classic set's web search appends to the host; each classic row's expected
    // address is a host followed by this path.
    const QString path = u"/search?&q=%22Mary+JONES %26 SON%22"_qs;
    // A stored host with a port and a trailing slash is used, without the slash. A host with
    // another scheme, or with a path, is ignored in favour of Google's own host.
    QTest::newRow("a port, a closing slash")
        << u"Classic"_qs << u"http://127.0.0.1:8080/"_qs << u"http://127.0.0.1:8080"_qs + path;
    QTest::newRow("another scheme")
        << u"Classic"_qs << u"ftp://example.org"_qs << u"https://www.google.com"_qs + path;
    QTest::newRow("with a path") << u"Classic"_qs << u"https://example.org/x"_qs
                                 << u"https://www.google.com"_qs + path;
    // The current set builds its own query on the stored host, starting with q= and not &q=.
    QTest::newRow("current sites") << u"Current"_qs << u"http://127.0.0.1:8080"_qs
                                   << u"http://127.0.0.1:8080/search?q=%22Mary+JONES+%26+SON%22"_qs;
}

void TestSearchController::hostsComeFromTheSettings()
{
    QFETCH(QString, addresses);
    QFETCH(QString, stored);
    QFETCH(QString, address);
    m_fake.settings.setValue(u"Hosts", u"Google", stored);
    start(addresses);
    searches().search(GeneralSearch::Web);
    QCOMPARE(searchNavigations(), QStringList{QUrl(address, QUrl::TolerantMode).toString()});
}

void TestSearchController::generalSearchesSelectTheirResource_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("search");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("statusEnd");
    using G = GeneralSearch;
    // Each row gives the resource selected first, the general search run, the resource selected
    // afterwards and the end of the status text. Starting outside the search's group moves the
    // selection, e.g. FamilySearch from 100 to 1, while starting inside the group keeps it, e.g. 0
    // stays 0.
    QTest::newRow("FamilySearch from Ancestry")
        << 100 << int(G::FamilySearch) << 1 << u" - IGI Region: Denmark (6)"_qs;
    QTest::newRow("FamilySearch within its group")
        << 0 << int(G::FamilySearch) << 0 << u" - Ancestral File"_qs;
    QTest::newRow("USA from Ancestry")
        << 102 << int(G::Usa) << 300 << u" - Ellis Island Immigration Records"_qs;
    QTest::newRow("USA within its group")
        << 301 << int(G::Usa) << 301 << u" - West Virginia Vital Records"_qs;
    QTest::newRow("web from the IGI")
        << 1 << int(G::Web) << 700 << u" - Web Search using Google"_qs;
    QTest::newRow("web within its group")
        << 703 << int(G::Web) << 703 << u" - Web Search using Yahoo"_qs;
    QTest::newRow("catalogue from the IGI")
        << 1 << int(G::LibraryCatalog) << 600 << u" - Locality"_qs;
    QTest::newRow("catalogue within its group")
        << 601 << int(G::LibraryCatalog) << 601 << u" - Surname"_qs;
}

void TestSearchController::generalSearchesSelectTheirResource()
{
    QFETCH(int, selected);
    QFETCH(int, search);
    QFETCH(int, after);
    QFETCH(QString, statusEnd);
    Session& session = start();
    searches().selectResource(selected);
    QSignalSpy selections(&searches(), &SearchController::resourceSelected);
    searches().search(GeneralSearch(search));
    QCOMPARE(searchNavigations().size(), 1);
    QCOMPARE(searches().selection().CurrentResourceCode, after);
    // resourceSelected fires only when the selection really changes: once across groups, never
    // within one.
    QCOMPARE(selections.size(), after == selected ? 0 : 1);
    // The status line ends with the name of the resource selected after the search.
    QVERIFY2(session.statusText().endsWith(statusEnd), qPrintable(session.statusText()));
}

void TestSearchController::doubleClick_data()
{
    using M = Qt::KeyboardModifier;
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers"); // the double-click's
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("person");
    QTest::addColumn<QStringList>("navigations");
    QTest::addColumn<QString>("formType"); // the FreeBMD event type written, if any
    QTest::addColumn<int>("codeAfter");
    const QString form = u"https://www.freebmd.org.uk/cgi/search.pl"_qs;
    const QString birth = u"https://rsl.rootsweb.com/cgi-bin/rslsql.cgi?op=search&type=Surname"
                          u"&surname=BROWN"_qs;
    const QString perth = u"https://www.mcb.wa.gov.au/NameSearch/results.php?&decSurname=JONES "
                          u"%26 SON&decGiven=Mary"_qs;
    const QString locality = u"https://www.familysearch.org/Eng/Library/fhlcatalog/"
                             u"supermainframeset.asp?display=localityhitlist&columns=*%2C0%2C0"
                             u"&PLACE=Copenhagen&PARTOF=&prePLACE=Copenhagen&prePARTOF="_qs;
    // The selected resource is the surname list (202), whose Birth search is disabled in the
    // menus: the double-click runs it all the same.
    QTest::newRow("plain: the checked kind")
        << Qt::KeyboardModifiers() << u"FamilySearch &Birth or Christening Event"_qs << 1
        << QStringList{birth} << QString() << 202;
    // With the Birth action chosen, Ctrl, Alt, and Shift with Alt open the FreeBMD form with event
    // types 1, 2 and 3 respectively. Every other combination shown opens nothing.
    QTest::newRow("Ctrl: births") << Qt::KeyboardModifiers(M::ControlModifier)
                                  << u"FamilySearch &Birth or Christening Event"_qs << 1
                                  << QStringList{form} << u"Type#1"_qs << 202;
    QTest::newRow("Alt: deaths") << Qt::KeyboardModifiers(M::AltModifier)
                                 << u"FamilySearch &Birth or Christening Event"_qs << 1
                                 << QStringList{form} << u"Type#2"_qs << 202;
    QTest::newRow("Shift with Alt: marriages")
        << (M::ShiftModifier | M::AltModifier) << u"FamilySearch &Birth or Christening Event"_qs
        << 1 << QStringList{form} << u"Type#3"_qs << 202;
    QTest::newRow("Ctrl with Shift: nothing")
        << (M::ControlModifier | M::ShiftModifier) << u"FamilySearch &Birth or Christening Event"_qs
        << 1 << QStringList() << QString() << 202;
    QTest::newRow("all three: nothing")
        << (M::ShiftModifier | M::ControlModifier | M::AltModifier)
        << u"FamilySearch &Birth or Christening Event"_qs << 1 << QStringList() << QString() << 202;
    QTest::newRow("Ctrl with Alt: nothing")
        << (M::ControlModifier | M::AltModifier) << u"FamilySearch &Birth or Christening Event"_qs
        << 1 << QStringList() << QString() << 202;
    // Person 3 is the trailing row, which is no one, so even Ctrl opens nothing.
    QTest::newRow("the trailing row is no one")
        << Qt::KeyboardModifiers(M::ControlModifier)
        << u"FamilySearch &Birth or Christening Event"_qs << 3 << QStringList() << QString() << 202;
    // Some actions move the selection (Ellis Island to 300, war graves to 401) while others keep
    // 202; codeAfter records which.
    QTest::newRow("Ellis Island selects, no page")
        << Qt::KeyboardModifiers() << u"&EllisIsland.org Arrivals Search"_qs << 1 << QStringList()
        << QString() << 300;
    QTest::newRow("Australian keeps the selection")
        << Qt::KeyboardModifiers() << u"Aus&tralian Resources Search"_qs << 1 << QStringList{perth}
        << QString() << 202;
    QTest::newRow("catalogue keeps the selection")
        << Qt::KeyboardModifiers() << u"Family History &Library Catalog Search"_qs << 1
        << QStringList{locality} << QString() << 202;
    QTest::newRow("RootsWeb general within its group")
        << Qt::KeyboardModifiers() << u"&RootsWeb.com General Search"_qs << 1
        << QStringList{u"https://resources.rootsweb.com/cgi-bin/metasearch?surname=BROWN"
                       u"&given=Mary \u00c9lise "_qs}
        << QString() << 202;
    QTest::newRow("war graves general selects its resource")
        << Qt::KeyboardModifiers() << u"&Commonwealth War Graves Search"_qs << 1
        << QStringList{u"https://www.cwgc.org/search/SearchResults.aspx?surname=BROWN"
                       u"&initials=M&war=0&yearfrom=1900&yearto=2000"_qs}
        << QString() << 401;
}

void TestSearchController::doubleClick()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, action);
    QFETCH(int, person);
    QFETCH(QStringList, navigations);
    QFETCH(QString, formType);
    QFETCH(int, codeAfter);
    start();
    // Every row starts from resource 202, the surname list.
    searches().selectResource(202);
    const auto items = doubleClickItems();
    // The action is found by its menu caption; its position in doubleClickItems is the index that
    // setDoubleClickAction takes.
    const auto item = std::ranges::find(items, fromUnicode(action), &DoubleClickItem::caption);
    QVERIFY(item != items.end());
    searches().setDoubleClickAction(static_cast<int>(item - items.begin()));

    searches().doubleClick(person, modifiers);
    QStringList expected;
    for (const QString& address : navigations)
        expected << QUrl(address, QUrl::TolerantMode).toString();
    QCOMPARE(searchNavigations(), expected);
    // Only form rows wait for the asynchronous fill. For the other rows no action may be recorded,
    // and value(0) reports that as an empty string.
    if (!formType.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!browser().formActions.isEmpty(), kEventBound);
    QCOMPARE(browser().formActions.value(0), formType);
    QCOMPARE(searches().selection().CurrentResourceCode, codeAfter);
}

// A FreeBMD page that does not come, or lacks an element, ends the search saying why: the
// elements before the missing one are written, nothing after it, nothing is clicked, and the
// page stays open.
void TestSearchController::freeBmdSaysWhyItStopped_data()
{
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("landing"); // where the form's address ends up; empty: nowhere
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("why");
    const QString form = u"https://www.freebmd.org.uk/cgi/search.pl"_qs;
    // Forms missing one element. Without sq the fill stops after the four written steps; without
    // Action, sq and End are written too, but nothing is clicked.
    QStringList withoutSq = kFreeBmdForm;
    withoutSq.removeAll(u"sq"_qs);
    QStringList withoutAction = kFreeBmdForm;
    withoutAction.removeAll(u"Action"_qs);
    const QStringList written = {u"Type#1"_qs, u"Surname=BROWN"_qs, u"given=Mary"_qs,
                                 u"start=1849"_qs};
    QTest::newRow("no sq list") << withoutSq << form << written
                                << u"the page has no element named \u201csq\u201d"_qs;
    QTest::newRow("no Action button")
        << withoutAction << form << written + QStringList{u"sq#0"_qs, u"End=1851"_qs}
        << u"the page has no element named \u201cAction\u201d"_qs;
    // An empty landing means the page never arrives; with PageWaitSeconds at 1, the fill gives up
    // after one second.
    QTest::newRow("the page never loads") << kFreeBmdForm << QString() << QStringList()
                                          << u"the page did not finish loading within 1 second"_qs;
    // Landing anywhere but the form's address counts as another page, and the message names it.
    QTest::newRow("another page loads")
        << kFreeBmdForm << u"https://www.freebmd.org.uk/maintenance.html"_qs << QStringList()
        << u"the site showed another page (https://www.freebmd.org.uk/maintenance.html)"_qs;
}

void TestSearchController::freeBmdSaysWhyItStopped()
{
    QFETCH(QStringList, elements);
    QFETCH(QString, landing);
    QFETCH(QStringList, actions);
    QFETCH(QString, why);
    m_fake.settings.setValue(u"Settings", u"PageWaitSeconds", u"1"_qs);
    start();
    browser().formElements = elements;
    // Every navigation lands at the row's address, whatever was asked for.
    browser().landing = [landing](const QUrl&) { return QUrl(landing); };
    QSignalSpy notFilled(&searches(), &SearchController::formNotFilled);
    searches().search(FreeBmdKind::Births);
    QVERIFY(notFilled.wait(kEventBound));
    const QString said = notFilled.at(0).at(0).toString();
    // The message names the host and the reason and ends with a full stop.
    QVERIFY2(said.startsWith(u"The search form at www.freebmd.org.uk could not be filled: "_qs +
                             why + u'.'),
             qPrintable(said));
    QCOMPARE(browser().formActions, actions);
    QVERIFY(browser().visible);
    // The failure is reported once, through the signal only, never as a prompt.
    QCOMPARE(notFilled.size(), 1);
    QVERIFY(m_fake.prompts.shown.isEmpty());
}

// The user starts another search, or closes the browser window, while a form is being filled:
// the fill ends there, says nothing, and writes nothing into the page that follows (which has
// elements of the same names).
void TestSearchController::fillEndsWhenInterrupted_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("another search") << false;
    QTest::newRow("the window closed") << true;
}

void TestSearchController::fillEndsWhenInterrupted()
{
    QFETCH(bool, closeWindow);
    start();
    QStringList actions;
    // The user's command comes from the event loop, as the page takes the first value.
    browser().onFormAction = [&, window = &browser()](const QString& entry) {
        actions << entry;
        if (actions.size() != 1)
            return;
        if (closeWindow)
            QTimer::singleShot(0, [window] { window->close(); });
        else
            QTimer::singleShot(0, [&] { searches().search(GeneralSearch::Web); });
    };
    QSignalSpy notFilled(&searches(), &SearchController::formNotFilled);
    searches().search(FreeBmdKind::Births);
    QTRY_COMPARE_WITH_TIMEOUT(actions.size(), 1, kEventBound);
    // For another search, wait until its page has loaded, since a leftover step would write into
    // it.
    if (!closeWindow)
        QTRY_VERIFY_WITH_TIMEOUT(browser().loaded, kEventBound);
    // Enough turns of the event loop for every step the fill had left
    QTest::qWait(50);
    // Only the first value reached the page: the fill neither went on nor reported a failure.
    QCOMPARE(actions, QStringList{u"Type#1"_qs});
    QVERIFY(notFilled.isEmpty());
}

void TestSearchController::comboClickRepeatedDoesNothing()
{
    Session& session = start();
    searches().selectResource(100); // the combo now lists the Ancestry databases
    QSignalSpy selections(&searches(), &SearchController::resourceSelected);
    searches().comboClicked(0); // the entry the selection showed
    QCOMPARE(selections.size(), 0);
    // Index 6 selects 106, which is 100 plus the index, and emits once; clicking it again emits
    // nothing.
    searches().comboClicked(6);
    QCOMPARE(selections.size(), 1);
    QCOMPARE(searches().selection().CurrentResourceCode, 106);
    QVERIFY(session.statusText().endsWith(u" - U.K. FreeBMD"_qs));
    searches().comboClicked(6);
    QCOMPARE(selections.size(), 1);
}

// The region is the highlighted person's under the options in force: a search that looked up
// another place leaves it alone, and new options change it at once.
void TestSearchController::optionsApplyToTheHighlightedPerson()
{
    Session& session = start();
    // The AnyEvent search looks up the marriage place, Boston.
    searches().search(SearchKind::AnyEvent);
    // The address carries region 11 for that place, yet the person's region stays 6, Denmark, and
    // the next Birth search uses 6.
    QVERIFY(searchNavigations().last().contains(u"region=11"_qs));
    QCOMPARE(searches().region(session.highlightedPerson()).number, 6);
    QVERIFY(session.statusText().endsWith(u" - IGI Region: Denmark (6)"_qs));
    searches().search(SearchKind::Birth);
    QVERIFY(searchNavigations().last().contains(u"region=6&"_qs));

    // Turning auto-select off and choosing region index 17 and year range index 3 takes effect on
    // accept, before any search. The status then names Sweden (17), and the next Birth address has
    // LDS=1, region=17, date_range=10 and date_range_index=4.
    OptionsDialogChoice choice;
    choice.autoSelect = false;
    choice.regionIndex = 17;
    choice.yearRangeIndex = 3;
    searches().setOptions(choice.accept());
    QVERIFY(session.statusText().endsWith(u" - IGI Region: Sweden (17)"_qs));
    searches().search(SearchKind::Birth);
    QVERIFY(searchNavigations().last().contains(u"LDS=1&region=17&"_qs));
    QVERIFY(searchNavigations().last().endsWith(u"&date_range=10&date_range_index=4"_qs));
}

void TestSearchController::theTrailingRowIsNoOne()
{
    Session& session = start();
    searches().search(SearchKind::Birth);
    const QStringList opened = searchNavigations();
    QCOMPARE(opened.size(), 1);
    // The last grid row is the trailing row; once it is highlighted, both later searches open
    // nothing, so the list keeps only the first search's address.
    session.highlight(session.grid().personAt(session.grid().gridRows() - 1));
    searches().search(SearchKind::Birth);
    searches().search(GeneralSearch::Web);
    QCOMPARE(searchNavigations(), opened);
}

// The set changes what commands open, nothing else: the selection, the status line and the
// tool tips of what stands in for a service that is gone follow the setting.
void TestSearchController::switchingAddressSets()
{
    Session& session = start(QString());
    // With nothing stored, the current set is in force.
    QCOMPARE(searches().addressSet(), AddressSet::Current);
    searches().selectResource(701);
    const QString status = session.statusText();
    // Under the current set, 701 has a note naming Bing, a general search has a note as well, and
    // 700 has none.
    QVERIFY(searches().resourceNote(701).contains(u"Bing"_qs));
    QVERIFY(!searches().generalNote(GeneralSearch::Australian).isEmpty());
    QVERIFY(searches().resourceNote(700).isEmpty());

    QSignalSpy changes(&searches(), &SearchController::addressSetChanged);
    // Setting the same set twice emits addressSetChanged once. The choice is written to the
    // settings, while the selection and status text stay as they were.
    searches().setAddressSet(AddressSet::Classic);
    searches().setAddressSet(AddressSet::Classic);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(m_fake.settings.value(u"Settings", u"SearchAddresses", u""), u"Classic"_qs);
    QCOMPARE(session.statusText(), status);
    QCOMPARE(searches().selection().CurrentResourceCode, 701);
    QVERIFY(searches().resourceNote(701).isEmpty());
    searches().search(SearchKind::Birth);
    // The same resource and kind open AltaVista under the classic set and Bing under the current
    // one.
    QVERIFY(searchNavigations().last().startsWith(u"https://www.altavista.com/"_qs));

    searches().setAddressSet(AddressSet::Current);
    QCOMPARE(session.statusText(), status);
    searches().search(SearchKind::Birth);
    QVERIFY(searchNavigations().last().startsWith(u"https://www.bing.com/"_qs));
}

void TestSearchController::storedAddressSet_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("classic");
    QTest::newRow("classic") << u"Classic"_qs << true;
    // Only the exact texts Classic and AsDesigned give the classic set; lower-case classic and
    // nothing stored give the current set.
    QTest::newRow("classic, as earlier versions wrote it") << u"AsDesigned"_qs << true;
    QTest::newRow("current") << u"Current"_qs << false;
    QTest::newRow("not a set") << u"classic"_qs << false;
    QTest::newRow("nothing stored") << QString() << false;
}

void TestSearchController::storedAddressSet()
{
    QFETCH(QString, stored);
    QFETCH(bool, classic);
    start(stored);
    QCOMPARE(searches().addressSet() == AddressSet::Classic, classic);
    searches().selectResource(700);
    // Only the classic set opens Google's classic address for a Birth search on 700.
    searches().search(SearchKind::Birth);
    QCOMPARE(searchNavigations().last().startsWith(u"https://www.google.com/search?&q="_qs),
             classic);
}

// A broken line of the user's file is reported at the next search and not again; a changed
// file is read afresh, and its lines that can be used take effect at once.
void TestSearchController::userFileProblemsAreReportedOnce()
{
    start(QString());
    // {Surnam} is no field, so this line is not used. Both searches still open the same address,
    // and the problem is prompted once, naming the file and line.
    writeUserFile("700 Birth Google + /search?q={Surnam}\n");
    searches().selectResource(700);
    searches().search(SearchKind::Birth);
    searches().search(SearchKind::Birth);
    QCOMPARE(m_fake.prompts.shown.size(), 1);
    QVERIFY2(m_fake.prompts.shown[0].startsWith(u"Search Addresses|"_qs),
             qPrintable(m_fake.prompts.shown[0]));
    QVERIFY(
        m_fake.prompts.shown[0].contains(userFile() + u" line 1: there is no field {Surnam}"_qs));
    QCOMPARE(searchNavigations(),
             QStringList(2, u"https://www.google.com/search?q=%22Mary+BROWN%22+1850+Copenhagen"
                            u"%2C+Denmark"_qs));

    // Rewriting the file makes the next search read it afresh: the # line is passed over, {S}
    // becomes BROWN, and no new prompt appears.
    writeUserFile("# fixed\n700 Birth Google + /search?q={S}&hl=en\n");
    searches().search(SearchKind::Birth);
    QCOMPARE(m_fake.prompts.shown.size(), 1);
    QCOMPARE(searchNavigations().last(), u"https://www.google.com/search?q=BROWN&hl=en"_qs);

    // The classic set reads no file and reports nothing.
    writeUserFile("700 Birth Google + /search?q={Surname}\n");
    searches().setAddressSet(AddressSet::Classic);
    searches().search(SearchKind::Birth);
    QCOMPARE(m_fake.prompts.shown.size(), 1);
}

QTEST_GUILESS_MAIN(TestSearchController)
#include "test_search_controller.moc"
