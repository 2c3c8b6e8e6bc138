/*
 * Tests the mapping from a free-text place to a numbered region. lastPlaceLevel picks the part of
 * a place that the lookup reads. regionForPlace rewrites the text to that part and picks a region
 * under the Auto Select options. placeKeys is the ordered key table behind both. The data slots
 * feed rows through QFETCH, keysPerRegion pins the table's size and spread, and
 * indexAgreesWithOrderedScan checks that regionOfPlace answers exactly as a plain first-match scan
 * of the table does.
 */
#include "search/place_region.h"

#include <QTest>

#include <array>

using namespace kinscope;

class TestPlaceRegion : public QObject
{
    Q_OBJECT

private slots:
    void extractLastPlaceLevel_data();
    void extractLastPlaceLevel();
    void convertPlaceToRegion_data();
    void convertPlaceToRegion();
    void keysPerRegion();
    void indexAgreesWithOrderedScan();
};

void TestPlaceRegion::extractLastPlaceLevel_data()
{
    QTest::addColumn<QByteArray>("place");
    QTest::addColumn<QByteArray>("level");
    // The part after the last comma comes back with its leading blank; trimming is left to the
    // region lookup.
    QTest::newRow("keeps the blank after the comma")
        << QByteArray("Boston, Suffolk, Massachusetts") << QByteArray(" Massachusetts");
    QTest::newRow("no comma") << QByteArray("England") << QByteArray("England");
    // With up to four commas the last part is taken; with five, as the next row shows, the whole
    // place comes back unchanged.
    QTest::newRow("four commas") << QByteArray("a, b, c, d, Utah") << QByteArray(" Utah");
    QTest::newRow("five commas give the whole place")
        << QByteArray("a, b, c, d, e, Utah") << QByteArray("a, b, c, d, e, Utah");
    // A trailing comma yields an empty last part rather than the text before it.
    QTest::newRow("trailing comma") << QByteArray("Utah,") << QByteArray();
    QTest::newRow("of removed") << QByteArray("of Kent") << QByteArray("Kent");
    // A leading "of " is stripped only when it begins the extracted part exactly, so the blank
    // kept after ", " shields it; after a bare comma it is stripped.
    QTest::newRow("of removed only at the start")
        << QByteArray("Dover, of Kent") << QByteArray(" of Kent");
    QTest::newRow("of removed after a bare comma")
        << QByteArray("Dover,of Kent") << QByteArray("Kent");
    // "of" must be lower case and followed by its blank to be stripped.
    QTest::newRow("Of is case-sensitive") << QByteArray("Of Kent") << QByteArray("Of Kent");
    QTest::newRow("of needs its blank") << QByteArray("ofKent") << QByteArray("ofKent");
    // The strip also applies when five commas make the whole place the result.
    QTest::newRow("of removed from a whole place")
        << QByteArray("of a,b,c,d,e,f") << QByteArray("a,b,c,d,e,f");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestPlaceRegion::extractLastPlaceLevel()
{
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, level);
    // An empty QByteArray and an empty std::string result compare equal here, which the empty and
    // trailing-comma rows rely on.
    QCOMPARE(QByteArray::fromStdString(lastPlaceLevel(place.toStdString())), level);
}

void TestPlaceRegion::convertPlaceToRegion_data()
{
    QTest::addColumn<QByteArray>("place");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<int>("chosenIndex");
    QTest::addColumn<QByteArray>("chosenName");
    // lookedUp is the text as regionForPlace leaves it, since it rewrites its argument; number and
    // name are the region it returns.
    QTest::addColumn<QByteArray>("lookedUp");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("name");

    // Auto Select with the start-up options.
    const auto row = [](const char* tag, const char* place, const char* lookedUp, int number,
                        const char* name) {
        // Region 18 "World Misc." is the chosen region in these rows, so every row for an
        // unmatched place expects 18.
        QTest::newRow(tag) << QByteArray(place) << true << 18 << QByteArray("World Misc.")
                           << QByteArray(lookedUp) << number << QByteArray(name);
    };
    row("state", "Boston, Suffolk, Massachusetts", "Massachusetts", 11, "North America");
    // Ordinary keys match in any case, so "ENGLAND" still gives 2.
    row("case-insensitive key", "London, England", "England", 2, "British Isles");
    row("case-insensitive key upper", "LONDON, ENGLAND", "ENGLAND", 2, "British Isles");
    // An exact key matches only as spelled: "China" gives 1, but "CHINA" misses every key and
    // falls back to the chosen 18.
    row("exact key", "Shanghai, China", "China", 1, "Asia");
    row("exact key upper", "SHANGHAI, CHINA", "CHINA", 18, "World Misc.");
    // The whole text must equal a key; "INDIANA" reaches 11 through a key of its own.
    row("exact key is not a prefix", "Indianapolis, INDIANA", "INDIANA", 11, "North America");
    // "New Mexico" and "Georgia" give North America while "Mexico" gives 10 and "Georgian
    // Republic" 5: whole texts are compared, not words within them.
    row("New Mexico is a state", "Santa Fe, New Mexico", "New Mexico", 11, "North America");
    row("Mexico", "Oaxaca, Mexico", "Mexico", 10, "Mexico");
    row("Georgia is a state", "Atlanta, Georgia", "Georgia", 11, "North America");
    row("Georgian Republic", "Tbilisi, Georgian Republic", "Georgian Republic", 5,
        "Continental Europe");
    // Only the last part "UT" is looked up; two-letter abbreviations belong to region 11 and, as
    // the next row shows, match in any case.
    row("abbreviation", "Provo, Utah, UT", "UT", 11, "North America");
    row("abbreviation lower case", "Provo, ut", "ut", 11, "North America");
    // KS and IA are not keys, so both fall back to 18.
    row("KS is not an abbreviation", "Topeka, KS", "KS", 18, "World Misc.");
    row("IA is not an abbreviation", "Ames, IA", "IA", 18, "World Misc.");
    // "of " is stripped before the lookup, but "Kent" alone is no key.
    row("of removed", "of Kent", "Kent", 18, "World Misc.");
    // After ", " the part starts with a blank, so "of" survives the strip; the blank is trimmed
    // only afterwards, leaving "of Kent".
    row("of kept after a blank", "Dover, of Kent", "of Kent", 18, "World Misc.");
    // After a bare comma "of " is stripped first, so the lookup sees "England" and returns 2.
    row("of removed before trimming", "Dover,of England", "England", 2, "British Isles");
    row("five commas", "a, b, c, d, e, England", "a, b, c, d, e, England", 18, "World Misc.");
    // Leading and trailing spaces are removed from the text written back.
    row("blanks trimmed", "  Denmark  ", "Denmark", 6, "Denmark");
    // Only spaces are trimmed: the tab stays in the looked-up text and blocks the match.
    row("only blanks trimmed", "England\t", "England\t", 18, "World Misc.");
    row("empty", "", "", 18, "World Misc.");

    // With Auto Select a known place wins over the chosen region.
    QTest::newRow("auto, chosen region, known place")
        << QByteArray("Oaxaca, Mexico") << true << 2 << QByteArray("British Isles")
        << QByteArray("Mexico") << 10 << QByteArray("Mexico");
    // An unknown place falls back to the chosen index and name, not to 18.
    QTest::newRow("auto, chosen region, unknown place")
        << QByteArray("Somewhere, Atlantis") << true << 2 << QByteArray("British Isles")
        << QByteArray("Atlantis") << 2 << QByteArray("British Isles");
    // The chosen name is returned as the options give it.
    QTest::newRow("auto, chosen name as the dialog spells it")
        << QByteArray("Atlantis") << true << 3 << QByteArray("Caribbean Islands")
        << QByteArray("Atlantis") << 3 << QByteArray("Caribbean Islands");
    // Index -1 means nothing chosen; the fallback then becomes 18 "World Misc.".
    QTest::newRow("auto, no region chosen")
        << QByteArray("Atlantis") << true << -1 << QByteArray("None Selected")
        << QByteArray("Atlantis") << 18 << QByteArray("World Misc.");
    // Without Auto Select the chosen region is returned whatever the place.
    QTest::newRow("manual, known place")
        << QByteArray("Denmark") << false << 16 << QByteArray("Southwest Pacific")
        << QByteArray("Denmark") << 16 << QByteArray("Southwest Pacific");
    // Even then the text is cut to its last level.
    QTest::newRow("manual still shortens the place")
        << QByteArray("Boston, Suffolk, Massachusetts") << false << 16
        << QByteArray("Southwest Pacific") << QByteArray("Massachusetts") << 16
        << QByteArray("Southwest Pacific");
    // Manual mode with nothing chosen passes -1 and "None Selected" straight through.
    QTest::newRow("manual, no region chosen")
        << QByteArray("Denmark") << false << -1 << QByteArray("None Selected")
        << QByteArray("Denmark") << -1 << QByteArray("None Selected");
}

void TestPlaceRegion::convertPlaceToRegion()
{
    QFETCH(QByteArray, place);
    QFETCH(bool, autoSelect);
    QFETCH(int, chosenIndex);
    QFETCH(QByteArray, chosenName);
    QFETCH(QByteArray, lookedUp);
    QFETCH(int, number);
    QFETCH(QByteArray, name);

    const RegionOptions options{autoSelect, chosenIndex, chosenName.toStdString()};
    Text text = place.toStdString();
    // text is taken by reference and left holding the part that was looked up.
    const IgiRegion region = regionForPlace(text, options);
    QCOMPARE(QByteArray::fromStdString(text), lookedUp);
    QCOMPARE(region.number, number);
    QCOMPARE(QByteArray::fromStdString(region.name), name);
}

void TestPlaceRegion::keysPerRegion()
{
    // One counter per region index; the expected list below has one entry per region.
    QList<int> perRegion(kIgiRegionCount, 0);
    int exact = 0;
    int twoLetter = 0;
    for (const PlaceKey& key : placeKeys()) {
        ++perRegion[key.region];
        exact += key.exact ? 1 : 0;
        // Every two-letter key, the state abbreviations, must sit in region 11.
        if (key.key.size() == 2) {
            ++twoLetter;
            QCOMPARE(key.region, 11);
        }
    }
    // The expected counts below sum to these 230 keys; region 18, the fallback, holds none.
    QCOMPARE(placeKeys().size(), 230u);
    // North America: 4 countries, 51 states, 14 provinces and territories, 46 abbreviations.
    const QList<int> expected = {10, 17, 6, 1, 7, 28, 3, 1, 13, 1, 1, 115, 1, 2, 13, 7, 3, 1, 0};
    QCOMPARE(perRegion, expected);
    // Only 12 keys demand exact case.
    QCOMPARE(exact, 12);
    QCOMPARE(twoLetter, 46);
}

namespace {

// The lookup as the table defines it: the first key, in order, that equals the text.
std::optional<int> orderedScan(TextView text)
{
    // Scans in table order, so when two keys match, the earlier one decides; regionOfPlace must
    // give that same answer.
    for (const PlaceKey& key : placeKeys()) {
        // Exact keys compare byte for byte; the others compare after upper-casing both sides.
        if (key.exact ? text == key.key : upperCase(text) == upperCase(key.key))
            return key.region;
    }
    return std::nullopt;
}

// Lower-case copy made char by char with lowerChar, one more spelling for the agreement test.
Text lowerCase(TextView text)
{
    Text lower(text);
    for (char& c : lower)
        c = lowerChar(c);
    return lower;
}

} // namespace

void TestPlaceRegion::indexAgreesWithOrderedScan()
{
    for (const PlaceKey& key : placeKeys()) {
        const Text word(key.key);
        // Each key is tried as stored, in upper, lower and proper case, without its first
        // character and with "s" added, so near misses must also agree with the scan, including
        // when neither finds a region.
        for (const Text& text : {word, upperCase(word), lowerCase(word), properCase(word),
                                 word.substr(1), word + "s"}) {
            // The failing spelling is printed as the message.
            QVERIFY2(regionOfPlace(text) == orderedScan(text), text.c_str());
        }
    }
}

// Generates main with a QCoreApplication, since these tests need no GUI.
QTEST_GUILESS_MAIN(TestPlaceRegion)
#include "test_place_region.moc"
