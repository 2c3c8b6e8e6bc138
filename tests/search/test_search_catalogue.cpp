/*
 * Checks the static search-resource catalogue and the helpers built on it: lookup by numeric code,
 * grouping and positions in the combo box, per-slot search and double-click captions, the four
 * search buttons with their pictures and enabled flags, status-bar suffixes, ResourceSelector's
 * combo rule, modifier keys on a double-click and the options dialog's load, accept and reset.
 * Most checks walk searchResources() or look a code up with resourceByCode, then compare against
 * Qt string literals through str(). Each data-driven slot has a _data companion that builds the
 * rows. The ResourceSelector checks depend on call order, because each comboClicked result depends
 * on the index recorded by the previous call.
 */
#include "search/place_region.h"
#include "search/search_menus.h"
#include "search/search_options.h"
#include "search/search_resources.h"

#include <QSet>
#include <QTest>

using namespace kinscope;

namespace {

// Converts the library's TextView to QString, so expected values can be written as Qt literals and
// compared with QCOMPARE or QTEST.
QString str(TextView text)
{
    return toUnicode(text);
}

// The ButtonPicture value is used directly as an index into the list below, so the names must
// follow the enum's order. QStringList::value returns an empty string for an index outside the
// list, so an unknown picture shows up as a text that starts with a space.
QString pictureName(ButtonPicture picture)
{
    static const QStringList names = {
        u"Individual"_qs,      u"Marriage"_qs,       u"Children"_qs,       u"AnyEvent"_qs,
        u"Death"_qs,           u"BirthLocality1"_qs, u"BirthLocality2"_qs, u"MarriedLocality1"_qs,
        u"MarriedLocality2"_qs};
    return names.value(static_cast<int>(picture));
}

} // namespace

// QTest runs these private slots in declaration order. Each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestSearchCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void catalogue();
    void captionsFollowTheGroup_data();
    void captionsFollowTheGroup();
    void searchButtons_data();
    void searchButtons();
    void statusSuffix_data();
    void statusSuffix();
    // This slot is not data-driven: its steps share one ResourceSelector and must run in the order
    // written.
    void comboRule();
    void choosingAnAncestryResourceFromItsMenu();
    void doubleClickModifiers_data();
    void doubleClickModifiers();
    void optionsDialog();
};

// Checks the whole catalogue: the exact codes and their order, that each lookup returns the
// catalogue's own entry, that every search caption is non-empty and has no '&', and that each
// resource sits at its comboIndexOf position in its group's list.
void TestSearchCatalogue::catalogue()
{
    // The codes run 0–5, 100–109, 200–202, 300–302, 400–401, 500–501, 600–601 and 700–704. The
    // final comparison also fixes their order.
    const QList<int> codes = {0,   1,   2,   3,   4,   5,   100, 101, 102, 103, 104,
                              105, 106, 107, 108, 109, 200, 201, 202, 300, 301, 302,
                              400, 401, 500, 501, 600, 601, 700, 701, 702, 703, 704};
    QList<int> actual;
    for (const SearchResource& resource : searchResources()) {
        actual << resource.code;
        // Comparing addresses rather than values proves that resourceByCode returns a pointer into
        // the catalogue itself, not to an equal entry.
        QCOMPARE(resourceByCode(resource.code), &resource);
        for (const TextView caption : resource.searchCaptions) {
            QVERIFY(!caption.empty());
            // '&' is the character Qt reads as a menu accelerator mark, so search captions must
            // not contain it. The double-click captions checked in captionsFollowTheGroup do
            // contain one.
            QVERIFY2(caption.find('&') == TextView::npos, caption.data());
        }
        // The combo box lists a group in catalogue order.
        const auto members = resourcesOf(resource.group);
        // comboIndexOf must equal the resource's position in resourcesOf(group). For example, 704
        // is at index 4, as checked below.
        QCOMPARE(members.at(static_cast<std::size_t>(comboIndexOf(resource))).code, resource.code);
    }
    QCOMPARE(actual, codes);
    // Codes outside the catalogue give nullptr rather than a nearby entry. Here that is 6, just
    // past the first run, and a negative code.
    QCOMPARE(resourceByCode(6), nullptr);
    QCOMPARE(resourceByCode(-1), nullptr);
    // The Ancestry group has ten members. comboRule shows code 100 at its index 0 and code 106 at
    // its index 6.
    QCOMPARE(resourcesOf(ResourceGroup::Ancestry).size(), 10u);
    QCOMPARE(comboIndexOf(*resourceByCode(704)), 4);
    QCOMPARE(str(resourceByCode(105)->comboText), u"Periodical Source Index"_qs);
    // groupMenus() must be ordered by group: the entry at position i belongs to the group whose
    // enum value is i.
    for (std::size_t i = 0; i < groupMenus().size(); ++i)
        QCOMPARE(static_cast<std::size_t>(groupMenus()[i].group), i);
}

// Each row holds a resource code, its four search-button captions and its group's four
// double-click captions, in kSearchKinds order. The search captions belong to the resource, but
// the double-click captions come from the group menu. Within one row, each double-click caption
// marks a different accelerator letter; for code 704 these are B, M, W and I.
void TestSearchCatalogue::captionsFollowTheGroup_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("search");
    QTest::addColumn<QStringList>("doubleClick");
    QTest::newRow("FamilySearch SSDI")
        << 3
        << QStringList{u"FamilySearch SSDI - Birth"_qs, u"FamilySearch SSDI - Marriage"_qs,
                       u"FamilySearch SSDI - Children"_qs, u"FamilySearch SSDI - Any Event"_qs}
        << QStringList{u"FamilySearch &Birth or Christening Event"_qs,
                       u"FamilySearch &Marriage Event"_qs, u"FamilySearch &Children of Couple"_qs,
                       u"FamilySearch &Any Event Search"_qs};
    // The third double-click slot here names a Death event, where code 3's row names Children.
    // What a slot means therefore depends on the group, not only on the kind.
    QTest::newRow("Perth cemeteries")
        << 500
        << QStringList{u"Perth W.A. Cemeteries - Birth Name"_qs,
                       u"Perth W.A. Cemeteries - Married Name"_qs,
                       u"Perth W.A. Cemeteries - Birth Surname"_qs,
                       u"Perth W.A. Cemeteries - Married Surname"_qs}
        << QStringList{u"Australian Resources &Birth or Christening Event"_qs,
                       u"Australian Resources &Marriage Event"_qs,
                       u"Australian Resources &Death Event"_qs,
                       u"Australian Resources &Any Event Search"_qs};
    QTest::newRow("Dogpile") << 704
                             << QStringList{u"Dogpile Search Using Birth Name"_qs,
                                            u"Dogpile Search Using Married Name"_qs,
                                            u"Dogpile Search Using Birth Name w/Genealogy"_qs,
                                            u"Dogpile Search Using Married Name w/Genealogy"_qs}
                             << QStringList{u"Internet Web &Birth Name Search"_qs,
                                            u"Internet Web &Married Name Search"_qs,
                                            u"Internet &Web Birth Name Search w/Genealogy"_qs,
                                            u"&Internet Web Married Name Search w/Genealogy"_qs};
}

// Both lists are built by walking kSearchKinds and mapping each kind to its array slot with
// slotOf, so they follow kSearchKinds order. The resource pointer is not checked, so every row
// must name a catalogued code.
void TestSearchCatalogue::captionsFollowTheGroup()
{
    QFETCH(int, code);
    const SearchResource* resource = resourceByCode(code);
    QStringList search;
    QStringList doubleClick;
    for (const SearchKind kind : kSearchKinds) {
        search << str(resource->searchCaptions[slotOf(kind)]);
        doubleClick << str(groupMenu(resource->group).doubleClickCaptions[slotOf(kind)]);
    }
    QTEST(search, "search");
    QTEST(doubleClick, "doubleClick");
}

// Each expected button text is the picture name, a space and the tool tip. 'enabled' has one digit
// per button; for example, '1101' for code 3 means only the third button is off.
void TestSearchCatalogue::searchButtons_data()
{
    // Per search button: "picture tool tip", and which of them (with their menu items) are on.
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("enabled");
    const QStringList base = {u"Individual Search - Birth/Chr"_qs, u"Marriage Search - Marriage"_qs,
                              u"Children Search - Children of This Couple"_qs,
                              u"AnyEvent Search - Any Event"_qs};
    // Copies the default four buttons and replaces one. with(2, "Children Search - Death") keeps
    // the Children picture but gives it a Death tool tip.
    const auto with = [&](int slot, const QString& button) {
        QStringList buttons = base;
        buttons[slot] = button;
        return buttons;
    };
    // Code 999 is not in the catalogue, yet it still gets the default four buttons, all on.
    for (const int code : {0, 1, 2, 4, 100, 200, 999})
        QTest::addRow("%d", code) << code << base << u"1111"_qs;
    QTest::newRow("3") << 3 << with(2, u"Children Search - Death"_qs) << u"1101"_qs;
    for (const int code : {5, 107, 108})
        QTest::addRow("%d", code) << code << base << u"1101"_qs;
    for (const int code : {101, 106})
        QTest::addRow("%d", code) << code << with(2, u"Death Search - Death"_qs) << u"1111"_qs;
    for (const int code : {102, 103, 202})
        QTest::addRow("%d", code) << code << base << u"0001"_qs;
    QTest::newRow("104") << 104 << base << u"1100"_qs;
    QTest::newRow("105") << 105 << with(3, u"AnyEvent Search - Locality"_qs) << u"1101"_qs;
    for (const int code : {109, 201})
        QTest::addRow("%d", code) << code << with(2, u"Children Search - Death"_qs) << u"1101"_qs;
    QTest::newRow("300") << 300
                         << QStringList{u"Individual Search - Immigration using Birth Surname"_qs,
                                        u"Marriage Search - Immigration using Married Surname"_qs,
                                        base[2], base[3]}
                         << u"1100"_qs;
    QTest::newRow("301") << 301
                         << QStringList{u"Individual Search - Birth"_qs,
                                        u"Marriage Search - Marriage"_qs,
                                        u"Death Search - Death"_qs, base[3]}
                         << u"1110"_qs;
    QTest::newRow("302") << 302
                         << QStringList{u"Individual Search - Using Birth Name"_qs,
                                        u"Marriage Search - Using Marriage Name"_qs, base[2],
                                        base[3]}
                         << u"1100"_qs;
    QTest::newRow("400") << 400 << with(2, u"Death Search - Death using Married Surname"_qs)
                         << u"1111"_qs;
    QTest::newRow("401") << 401
                         << QStringList{u"Individual Search - Death using Birth Surname"_qs,
                                        u"Marriage Search - Death using Married Surname"_qs,
                                        base[2], base[3]}
                         << u"1100"_qs;
    QTest::newRow("500") << 500
                         << QStringList{u"Individual Search - Death using Birth Surname"_qs,
                                        u"Marriage Search - Death using Married Surname"_qs,
                                        u"Death Search - Death using Birth Surname"_qs,
                                        u"AnyEvent Search - Death using Married Surname"_qs}
                         << u"1111"_qs;
    QTest::newRow("501") << 501 << with(2, u"Death Search - Death using Married Surname"_qs)
                         << u"1110"_qs;
    QTest::newRow("600")
        << 600
        << QStringList{u"BirthLocality1 Search - Locality using Birth Surname 1"_qs,
                       u"BirthLocality2 Search - Locality using Birth Surname 2"_qs,
                       u"MarriedLocality1 Search - Locality using Married Surname 1"_qs,
                       u"MarriedLocality2 Search - Locality using Married Surname 2"_qs}
        << u"1111"_qs;
    // Code 601's third and fourth tool tips are empty, leaving only the picture name and a
    // trailing space, and both buttons are off.
    QTest::newRow("601") << 601
                         << QStringList{u"Individual Search - Using Birth Surname"_qs,
                                        u"Marriage Search - Using Married Surname"_qs,
                                        u"Children "_qs, u"AnyEvent "_qs}
                         << u"1100"_qs;
    // Codes 700 to 704 follow this list's order, so code 700 + i uses the engine at index i. For
    // these codes all four buttons are on, and the texts differ only in the engine name.
    const QStringList engines = {u"Google"_qs, u"AltaVista"_qs, u"Lycos"_qs, u"Yahoo"_qs,
                                 u"Dogpile"_qs};
    for (int i = 0; i < engines.size(); ++i) {
        const QString& e = engines[i];
        QTest::addRow("%d", 700 + i)
            << 700 + i
            << QStringList{u"Individual "_qs + e + u" Search using Birth Surname"_qs,
                           u"Marriage "_qs + e + u" Search using Married Surname"_qs,
                           u"Individual "_qs + e + u" Search using Birth Surname w/Genealogy"_qs,
                           u"Marriage "_qs + e + u" Search using Married Surname w/Genealogy"_qs}
            << u"1111"_qs;
    }
}

// Turns every button returned for the code into one text and collects the enabled flags into a
// string of digits, so one comparison covers all the buttons in order.
void TestSearchCatalogue::searchButtons()
{
    QFETCH(int, code);
    QStringList buttons;
    QString enabled;
    for (const SearchButton& button : searchButtonsFor(code)) {
        buttons << pictureName(button.picture) + u' ' + str(button.toolTip);
        enabled += button.enabled ? u'1' : u'0';
    }
    QTEST(buttons, "buttons");
    QTEST(enabled, "enabled");
}

// Each row holds a code, a region name and the expected status-bar suffix. The region index passed
// is always 8, and in these rows it appears in the text only for code 1 with a named region.
void TestSearchCatalogue::statusSuffix_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("regionName");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("IGI with region") << 1 << u"Germany"_qs << u" - IGI Region: Germany (8)"_qs;
    QTest::newRow("IGI without region") << 1 << QString() << u" - IGI"_qs;
    // A region given with code 0 is ignored; the region part is added only for code 1.
    QTest::newRow("region only for the IGI") << 0 << u"Germany"_qs << u" - Ancestral File"_qs;
    // Codes from three different runs share one suffix.
    for (const int code : {3, 109, 201})
        QTest::addRow("SSDI %d", code)
            << code << QString() << u" - U.S. Social Security Death Registry"_qs;
    QTest::newRow("PERSI") << 105 << QString() << u" - PERSI"_qs;
    QTest::newRow("Interment") << 302 << QString() << u" - Cemetery Records - Interment.net"_qs;
    QTest::newRow("FreeBMD") << 400 << QString() << u" - Free BMD"_qs;
    QTest::newRow("Dogpile") << 704 << QString() << u" - Web Search using Dogpile"_qs;
    // An unknown code gives an empty suffix even when a region is given.
    QTest::newRow("unknown code") << 999 << u"Germany"_qs << QString();
}

void TestSearchCatalogue::statusSuffix()
{
    QFETCH(int, code);
    QFETCH(QString, regionName);
    // The braced pair builds the region argument from index 8 and the name converted with
    // fromUnicode. An empty QString gives the rows that have no region part.
    QTEST(toUnicode(resourceStatusSuffix(code, {8, fromUnicode(regionName)})), "suffix");
}

// comboClicked returns a code only when the clicked index differs from the last recorded one. Each
// result depends on the earlier calls on the same selector.
void TestSearchCatalogue::comboRule()
{
    ResourceSelector selector;
    // Start-up fills the FamilySearch list and sets index 1, which selects the IGI.
    QCOMPARE(selector.comboClicked(1), std::optional(1));
    // Clicking the index that is already recorded selects nothing.
    QCOMPARE(selector.comboClicked(1), std::nullopt);
    // Index 3 of the starting group is code 3.
    QCOMPARE(selector.comboClicked(3), std::optional(3));
    QCOMPARE(selector.selection().CurrentResourceCode, 3);

    // A selection from a menu records its own list position.
    QVERIFY(selector.selectResource(106));
    // Selecting code 106 from a menu records its group and index 6. A following click on 6 is
    // therefore a repeat and returns nothing, while index 0 of that group selects code 100.
    QCOMPARE(selector.comboMemory().LastComboGroup, ResourceGroup::Ancestry);
    QCOMPARE(selector.comboMemory().LastComboIndex, 6);
    QCOMPARE(selector.comboClicked(6), std::nullopt);
    QCOMPARE(selector.comboClicked(0), std::optional(100));

    // An index with no resource is recorded, and selects nothing.
    QCOMPARE(selector.comboClicked(10), std::nullopt);
    QCOMPARE(selector.comboMemory().LastComboIndex, 10);
    QCOMPARE(selector.selection().CurrentResourceCode, 100);

    // Code 6 is not in the catalogue, so selectResource reports failure and leaves the selection
    // unchanged.
    QVERIFY(!selector.selectResource(6));
    QCOMPARE(selector.selection().CurrentResourceCode, 100);
}

// Follows one menu choice through the selection, the group's combo list, the Children-slot button
// and the status suffix. The bool result of selectResource is not checked here; the checks on the
// selection stand in for it.
void TestSearchCatalogue::choosingAnAncestryResourceFromItsMenu()
{
    ResourceSelector selector;
    selector.selectResource(106);
    const SearchResource* resource = resourceByCode(selector.selection().CurrentResourceCode);
    QCOMPARE(resource->code, 106);
    QCOMPARE(selector.selection().CurrentResourceGroup, ResourceGroup::Ancestry);
    QStringList combo;
    for (const SearchResource& member : resourcesOf(ResourceGroup::Ancestry))
        combo << str(member.comboText);
    QCOMPARE(combo.size(), 10);
    QCOMPARE(combo.at(comboIndexOf(*resource)), u"U.K. FreeBMD"_qs);
    // For code 106, the Children slot carries the Death picture with a Death tool tip.
    const SearchButton children = searchButtonsFor(106)[slotOf(SearchKind::Children)];
    QCOMPARE(children.picture, ButtonPicture::Death);
    QCOMPARE(str(children.toolTip), u"Search - Death"_qs);
    // An empty region argument still gives the resource's own suffix.
    QCOMPARE(toUnicode(resourceStatusSuffix(106, {})), u" - U.K. FreeBMD"_qs);
}

// Each row gives the keys held and the expected outcome. The FreeBMD search is the integer value
// of the optional choice, or -1 when there is none. Only a double-click with no keys runs the
// configured action. A single key picks a search, Shift with Alt acts like Shift, and Ctrl
// together with any other key picks nothing.
void TestSearchCatalogue::doubleClickModifiers_data()
{
    // Keys as "SCA" letters (Shift, Ctrl, Alt) held during the double-click.
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("freeBmd"); // -1 none
    QTest::addColumn<bool>("configured");
    QTest::newRow("none") << QString() << -1 << true;
    QTest::newRow("Shift: marriages") << u"S"_qs << 3 << false;
    QTest::newRow("Ctrl: births") << u"C"_qs << 1 << false;
    QTest::newRow("Alt: deaths") << u"A"_qs << 2 << false;
    QTest::newRow("Ctrl Shift: nothing") << u"SC"_qs << -1 << false;
    QTest::newRow("Ctrl Alt: nothing") << u"CA"_qs << -1 << false;
    QTest::newRow("Shift Alt: marriages") << u"SA"_qs << 3 << false;
    QTest::newRow("all three: nothing") << u"SCA"_qs << -1 << false;
}

void TestSearchCatalogue::doubleClickModifiers()
{
    QFETCH(QString, held);
    // ModifierKeys takes its flags in the order Shift, Ctrl, Alt. Each flag is set when its letter
    // appears in the row's string.
    const ModifierKeys keys{held.contains(u'S'), held.contains(u'C'), held.contains(u'A')};
    const DoubleClickChoice choice = chooseDoubleClick(keys);
    // An empty optional is mapped to -1 so it can be compared with the int column.
    QTEST(choice.freeBmd ? static_cast<int>(*choice.freeBmd) : -1, "freeBmd");
    QTEST(choice.configured, "configured");
}

// Takes one choice object through load, accept and reset. A default SearchOptions loads as region
// 18, the "Exact (+/- 1) Year" range and auto-select on.
void TestSearchCatalogue::optionsDialog()
{
    OptionsDialogChoice choice = OptionsDialogChoice::load(SearchOptions{});
    QCOMPARE(choice.regionIndex, 18);
    QCOMPARE(str(kRegionListTexts[18]), u"World Misc."_qs);
    QCOMPARE(str(kYearRangeTexts[choice.yearRangeIndex]), u"Exact (+/- 1) Year"_qs);
    QVERIFY(choice.autoSelect);

    // The braced values set the region index, the year range index and auto-select, in that order.
    // accept() fills in the region name from the index: 3 gives "Caribbean Islands".
    choice = {3, 3, false};
    const SearchOptions chosen = choice.accept();
    QCOMPARE(chosen.OptionRegionIndex, 3);
    QCOMPARE(chosen.OptionRegionName, Text("Caribbean Islands"));
    QCOMPARE(chosen.OptionYearRangeIndex, 3);
    QVERIFY(!chosen.OptionAutoSelect);

    // reset() restores the values that load produced from a default SearchOptions; the year range
    // comes back as index 0.
    choice.reset();
    const SearchOptions reset = choice.accept();
    QCOMPARE(reset.OptionRegionIndex, 18);
    QCOMPARE(reset.OptionRegionName, Text("World Misc."));
    QCOMPARE(reset.OptionYearRangeIndex, 0);
    QVERIFY(reset.OptionAutoSelect);

    // A region index of -1 stands for no region, and accept() names it "None Selected".
    QCOMPARE(OptionsDialogChoice{-1}.accept().OptionRegionName, Text("None Selected"));
}

// Runs the slots without creating a GUI application. The .moc include supplies the Q_OBJECT code
// for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSearchCatalogue)
#include "test_search_catalogue.moc"
