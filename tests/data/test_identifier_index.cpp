/*
 * Checks that IdentifierIndex gives the same answer as a linear first-match scan. The index is
 * built over an inclusive range of positions and reads keys only through the keyOf callback. find
 * returns the lowest position whose key equals the probe, or kNone. The tests cover hand-picked
 * identifiers, thousands of random identifiers with duplicates, and identifiers chosen to collide
 * under a fixed hash.
 */
#include "data/identifier_index.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace kinscope;

namespace {

// What a first-match scan from the lowest index answers.
int scan(const std::vector<Text>& keys, TextView key)
{
    // Scanning from index 0 upward means a duplicated key always answers with its earliest
    // position, which is the rule find must reproduce.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key)
            return static_cast<int>(i);
    }
    return IdentifierIndex::kNone;
}

// FNV-1a folded to the low bits, a fixed hash anyone can compute.
std::uint64_t fixedHash(const Text& key, std::uint64_t mask)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    // Folding the high half into the low half lets the mask depend on every bit of the hash. With
    // a mask of 4095, the low 12 bits of the folded value are kept.
    return (h ^ (h >> 32)) & mask;
}

} // namespace

class TestIdentifierIndex : public QObject
{
    Q_OBJECT

private slots:
    void firstMatch_data();
    void firstMatch();
    void agreesWithScan();
    void craftedIdentifiersSpread();
};

void TestIdentifierIndex::firstMatch_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("numbered") << QByteArray("@I7@") << 1;
    // "@I1@" sits at positions 0 and 6, so the earlier position, 0, is expected.
    QTest::newRow("duplicate keeps the earlier") << QByteArray("@I1@") << 0;
    QTest::newRow("leading zero is another text") << QByteArray("@I01@") << 2;
    QTest::newRow("other prefix") << QByteArray("@P7@") << 3;
    QTest::newRow("beyond the numbered range") << QByteArray("@I987654321@") << 4;
    // A null QByteArray becomes an empty string, which equals keys[5].
    QTest::newRow("empty identifier") << QByteArray() << 5;
    QTest::newRow("no at signs") << QByteArray("I7") << 7;
    QTest::newRow("missing") << QByteArray("@I8@") << int(IdentifierIndex::kNone);
    QTest::newRow("missing other form") << QByteArray("@I07@") << int(IdentifierIndex::kNone);
}

void TestIdentifierIndex::firstMatch()
{
    QFETCH(QByteArray, key);
    const std::vector<Text> keys = {"@I1@",         "@I7@", "@I01@", "@P7@",
                                    "@I987654321@", "",     "@I1@",  "I7"};
    IdentifierIndex index;
    const auto keyOf = [&](int i) { return TextView(keys[static_cast<std::size_t>(i)]); };
    // The range is inclusive, 0 to 7 here. keyOf is passed again to find, so keys must outlive
    // every lookup.
    index.build(0, static_cast<int>(keys.size()) - 1, keyOf);
    QTEST(index.find(key.toStdString(), keyOf), "index");
}

void TestIdentifierIndex::agreesWithScan()
{
    // Many identifiers of mixed forms, with duplicates, against the scan it replaces.
    QRandomGenerator random(7);
    const char* forms[] = {"@I%1@", "@F%1@", "@I0%1@", "@%1@", "@I%1", "I%1@", "@SUB%1@"};
    std::vector<Text> keys;
    for (int i = 0; i < 3000; ++i) {
        const QString form = QString::fromLatin1(forms[random.bounded(7)]);
        // The first ten identifiers draw numbers below 5, so duplicates cluster among the lowest
        // positions. Later ones draw from 0 to 1999.
        keys.push_back(form.arg(random.bounded(i < 10 ? 5 : 2000)).toStdString());
    }
    const auto keyOf = [&](int i) { return TextView(keys[static_cast<std::size_t>(i)]); };
    IdentifierIndex index;
    index.build(0, static_cast<int>(keys.size()) - 1, keyOf);
    for (int probe = 0; probe < 3000; ++probe) {
        const Text key =
            QString::fromLatin1(forms[random.bounded(7)]).arg(random.bounded(2100)).toStdString();
        QCOMPARE(index.find(key, keyOf), scan(keys, key));
    }
}

void TestIdentifierIndex::craftedIdentifiersSpread()
{
    // Identifiers without digits, chosen so that a fixed hash sends them all to one slot of a
    // table of this size: with such a hash every insertion would probe past all the earlier
    // ones.
    constexpr std::size_t kCount = 1500;
    // kCount * 2 + 2 is 3002, which bit_ceil rounds up to 4096, giving a mask of 4095.
    const std::uint64_t mask = std::bit_ceil(kCount * 2 + 2) - 1;
    std::vector<Text> keys;
    for (std::uint32_t n = 0; keys.size() < kCount; ++n) {
        Text key = "@";
        // Writes n in base 26, with letters from 'A' and the least significant digit first. The
        // size check still emits "A" for n = 0. For example, n = 27 yields "@BB@". Distinct n
        // always give distinct keys.
        for (std::uint32_t v = n; v > 0 || key.size() == 1; v /= 26)
            key.push_back(static_cast<char>('A' + v % 26));
        key.push_back('@');
        // Only keys that fixedHash sends to slot 0 are kept. The loop runs until 1500 of them are
        // collected.
        if (fixedHash(key, mask) == 0)
            keys.push_back(std::move(key));
    }
    const auto keyOf = [&](int i) { return TextView(keys[static_cast<std::size_t>(i)]); };
    IdentifierIndex index;
    index.build(0, static_cast<int>(keys.size()) - 1, keyOf);
    // A short longest probe shows the index does not place these keys by this fixed hash. On
    // failure, the message prints the probe length that was measured.
    QVERIFY2(index.longestProbe() < 40, qPrintable(QString::number(index.longestProbe())));
    // Each key is unique, so every 97th key (0, 97, 194, …) must be found at its own position.
    for (int i = 0; i < static_cast<int>(kCount); i += 97)
        QCOMPARE(index.find(keys[static_cast<std::size_t>(i)], keyOf), i);
}

QTEST_GUILESS_MAIN(TestIdentifierIndex)
#include "test_identifier_index.moc"
