/*
 * Data-driven Qt tests for the text helpers. They cover case mapping (copying and in place),
 * conversion between Text and QString or Windows-1252, RIN extraction and NAME splitting. They
 * also cover decoding UTF-8, ANSEL and Windows-1252 lines into well-formed UTF-8, the check that a
 * line decodes to itself, UTF-16 decoding, and half-even division. Each _data slot fills rows that
 * the slot of the same name fetches by column.
 */
#include "data/charset.h"
#include "data/names.h"
#include "data/text.h"

#include <QTest>

#include <tuple>
#include <vector>

using namespace kinscope;

// Registering LineCharset lets it serve as a QTest column type in the decoding tests.
Q_DECLARE_METATYPE(LineCharset)

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void properCase_data();
    void properCase();
    void caseMappings_data();
    void caseMappings();
    void conversions();
    void windows1252RoundTrip();
    void rin_data();
    void rin();
    void extractFirstLastName_data();
    void extractFirstLastName();
    void decodeLine_data();
    void decodeLine();
    void linesThatDecodeToThemselves_data();
    void linesThatDecodeToThemselves();
    void utf16_data();
    void utf16();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TestText::properCase_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // Only blanks start a word, so the letters after the apostrophe and the hyphen are lowered.
    QTest::newRow("hyphen and apostrophe start no word")
        << QByteArray("O'BRIEN-SMITH") << QByteArray("O'brien-smith");
    QTest::newRow("blanks start words")
        << QByteArray("jOHN wILLIAM ") << QByteArray("John William ");
    QTest::newRow("tab starts a word") << QByteArray("a\tb") << QByteArray("A\tB");
    QTest::newRow("accented letters pair")
        << QByteArray("ÉMILE ØSTERGÅRD") << QByteArray("Émile Østergård");
    QTest::newRow("1252 pairs") << QByteArray("šŠ ÿŸ") << QByteArray("Šš Ÿÿ");
    QTest::newRow("dates") << QByteArray("12 MAR 1850") << QByteArray("12 Mar 1850");
}

void TestText::properCase()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(kinscope::properCase(input.toStdString())), expected);
}

void TestText::caseMappings_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("proper");
    // Simple mappings have no single uppercase ß, so it is left as it is.
    QTest::newRow("sharp s stays") << u"straße"_qs << u"STRAßE"_qs << u"Straße"_qs;
    QTest::newRow("y diaeresis") << u"ÿvonne"_qs << u"ŸVONNE"_qs << u"Ÿvonne"_qs;
    QTest::newRow("Czech") << u"jiří DVOŘÁK"_qs << u"JIŘÍ DVOŘÁK"_qs << u"Jiří Dvořák"_qs;
    QTest::newRow("Polish") << u"łucja WAŁĘSA"_qs << u"ŁUCJA WAŁĘSA"_qs << u"Łucja Wałęsa"_qs;
    QTest::newRow("Cyrillic") << u"йосиф ПЕТРОВ"_qs << u"ЙОСИФ ПЕТРОВ"_qs << u"Йосиф Петров"_qs;
    // The simple lowercase of Σ is always σ, so the final letter comes out as σ rather than ς.
    QTest::newRow("Greek, simple mappings know no final sigma")
        << u"Παπαδόπουλος ΟΔΥΣΣΕΥΣ"_qs << u"ΠΑΠΑΔΌΠΟΥΛΟΣ ΟΔΥΣΣΕΥΣ"_qs
        << u"Παπαδόπουλος Οδυσσευσ"_qs;
    QTest::newRow("words start after blanks only")
        << u"élise-marie o’brien"_qs << u"ÉLISE-MARIE O’BRIEN"_qs << u"Élise-marie O’brien"_qs;
    // ASCII is mapped eight bytes at a time: words that start or end at those eight bytes' edge,
    // every blank that starts a word, and the characters next to the letters in ASCII's order.
    QTest::newRow("words across eight-byte groups")
        << u"abcdefg hijklmn\vopq\frst\rUVW\nxyz\tsTU"_qs
        << u"ABCDEFG HIJKLMN\vOPQ\fRST\rUVW\nXYZ\tSTU"_qs
        << u"Abcdefg Hijklmn\vOpq\fRst\rUvw\nXyz\tStu"_qs;
    // '@', '[', '`' and '{' sit just outside A–Z and a–z in ASCII and must come out unchanged in
    // all three forms.
    QTest::newRow("neighbours of the letters")
        << u"@[`{ @A[Z`a{z ?@AZ[`az{"_qs << u"@[`{ @A[Z`A{Z ?@AZ[`AZ{"_qs
        << u"@[`{ @a[z`a{z ?@az[`az{"_qs;
    // The twelve bytes leave four after the first group. The last eight-byte window then starts at
    // byte four and covers bytes already mapped, yet each letter must be cased once.
    QTest::newRow("last eight overlap mapped bytes")
        << u"abcdefghi jK"_qs << u"ABCDEFGHI JK"_qs << u"Abcdefghi Jk"_qs;
    QTest::newRow("letter beyond ASCII in the last eight")
        << u"abcdefghij é"_qs << u"ABCDEFGHIJ É"_qs << u"Abcdefghij É"_qs;
    // Passing length 11 keeps the embedded NUL, and the letter after it is capitalised.
    QTest::newRow("NUL starts a word")
        << QString::fromUtf16(u"ab\0cdefghij", 11) << QString::fromUtf16(u"AB\0CDEFGHIJ", 11)
        << QString::fromUtf16(u"Ab\0Cdefghij", 11);
    // Letters that also have a special casing, one to many, keep their simple mappings.
    QTest::newRow("Greek with iota subscript")
        << u"ᾠδή ΘΡᾼΞ ῃ"_qs << u"ᾨΔΉ ΘΡᾼΞ ῌ"_qs << u"ᾨδή Θρᾳξ ῌ"_qs;
    // These letters are surrogate pairs in UTF-16 and four bytes in UTF-8. Only the first letter
    // of each word is raised.
    QTest::newRow("beyond the BMP") << u"𐐸𐐯𐑉𐐨 𐐖𐐊𐐤𐐝𐐤"_qs << u"𐐐𐐇𐐡𐐀 𐐖𐐊𐐤𐐝𐐤"_qs << u"𐐐𐐯𐑉𐐨 𐐖𐐲𐑌𐑅𐑌"_qs;
    // Mappings that change a character's length in UTF-8.
    QTest::newRow("dotted capital I")
        << u"EMİNE ŞAHİN"_qs << u"EMİNE ŞAHİN"_qs << u"Emine Şahin"_qs;
    QTest::newRow("dotless i") << u"yıldız"_qs << u"YILDIZ"_qs << u"Yıldız"_qs;
    // ſ (two bytes) maps to S (one byte) in both forms.
    QTest::newRow("long s") << u"ſ"_qs << u"S"_qs << u"S"_qs;
    // ȿ is two bytes in UTF-8 but Ȿ is three, so the mapped text grows.
    QTest::newRow("s with swash tail") << u"ȿ ȿ"_qs << u"Ȿ Ȿ"_qs << u"Ȿ Ȿ"_qs;
}

void TestText::caseMappings()
{
    QFETCH(QString, input);
    // The QString is converted to Text, mapped, and converted back before being compared.
    const Text text = fromUnicode(input);
    QTEST(toUnicode(upperCase(text)), "upper");
    QTEST(toUnicode(kinscope::properCase(text)), "proper");

    // In place exactly when the length in bytes stays; otherwise the mapped text moves.
    using InPlace = bool (*)(char*, std::size_t, Text&);
    using Copying = Text (*)(TextView);
    for (const auto& [inPlace, copying] : std::vector<std::pair<InPlace, Copying>>{
             {upperInPlace, upperCase}, {properCaseInPlace, kinscope::properCase}}) {
        const Text copy = copying(text);
        Text changed = text;
        Text moved;
        // A true result means the mapping fit the original byte count and overwrote changed.
        // Otherwise the result is in moved. For example, "ſ" (two bytes) becomes "S" (one byte),
        // so fits is false and moved holds "S".
        const bool fits = inPlace(changed.data(), changed.size(), moved);
        QCOMPARE(fits, copy.size() == text.size());
        QCOMPARE(fits ? changed : moved, copy);
    }
}

void TestText::conversions()
{
    const QString scripts = u"Dvořák Ωμέγα Жук 一 😀"_qs;
    QCOMPARE(toUnicode(fromUnicode(scripts)), scripts);
    // Ž→0x8E, €→0x80 and U+0081→0x81, while U+0080, 一 and 😀 have no byte and each become '?'. The
    // literal is split so the 'a' is not read as a further hex digit of the escape.
    QCOMPARE(toWindows1252(fromUnicode(u"Ža€\u0081\u0080一😀"_qs)), Text("\x8E"
                                                                        "a\x80\x81??"
                                                                        "?"));
    QCOMPARE(toWindows1252("caf\xC3"), Text("caf?")); // a stray byte is no character either
    std::string out = "x";
    // The UTF-8 bytes are appended unchanged after the existing "x".
    appendUtf8(out, "\xC3\xA9\xE2\x82\xAC");
    QCOMPARE(out, std::string("x\xC3\xA9\xE2\x82\xAC"));
    // Bytes that are not UTF-8 pass through the case mappings.
    QCOMPARE(upperCase("a\xFF\xC3z"), Text("A\xFF\xC3Z"));
}

void TestText::windows1252RoundTrip()
{
    Text all;
    // Every byte value, 0 to 255, so each has to survive decoding and encoding again.
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    const Text decoded = decodedWindows1252Line(all);
    QVERIFY(isWellFormedUtf8(decoded));
    QCOMPARE(toWindows1252(decoded), all);
    // 0x80, 0x8C and 0x9F decode to the characters in the 1252 table, not to control codes.
    QCOMPARE(toUnicode(decodedWindows1252Line("\x80\x8C\x9F")), u"€ŒŸ"_qs);
}

void TestText::rin_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("rin");
    // The digits of the identifier become the RIN: "@I123@" gives "123". An identifier without
    // digits gives an empty result.
    QTest::newRow("individual") << QByteArray("@I123@") << QByteArray("123");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("no number") << QByteArray("@I@") << QByteArray();
    QTest::newRow("letter beyond ASCII") << QByteArray("@Č12@") << QByteArray("12");
}

void TestText::rin()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, rin);
    QCOMPARE(QByteArray::fromStdString(rinFromIdentifier(id.toStdString())), rin);
}

void TestText::extractFirstLastName_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("surname");
    QTest::addColumn<QByteArray>("given");
    // The text between the slashes becomes the surname in upper case. The text before it is
    // proper-cased and keeps its trailing blank.
    QTest::newRow("usual") << QByteArray("John William /Smith/") << QByteArray("SMITH")
                           << QByteArray("John William ");
    QTest::newRow("suffix loses its last letter")
        << QByteArray("John /Smith/ Jr") << QByteArray("SMITH/ J") << QByteArray("John ");
    QTest::newRow("no slash") << QByteArray("Mary") << QByteArray() << QByteArray("Mary");
    // A slash with nothing after it gives an empty surname, and the given names are still
    // proper-cased.
    QTest::newRow("slash last") << QByteArray("MARY ANN /") << QByteArray()
                                << QByteArray("Mary Ann ");
    QTest::newRow("surname only") << QByteArray("/Smith/") << QByteArray("SMITH") << QByteArray();
    QTest::newRow("unclosed") << QByteArray("John /Smith") << QByteArray("SMIT")
                              << QByteArray("John ");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    // Upper and proper casing extend to letters beyond ASCII here too.
    QTest::newRow("Czech") << QByteArray("jiří /dvořák/") << QByteArray("DVOŘÁK")
                           << QByteArray("Jiří ");
    QTest::newRow("unclosed loses a whole last letter")
        << QByteArray("Anna /Nováková") << QByteArray("NOVÁKOV") << QByteArray("Anna ");
}

void TestText::extractFirstLastName()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, surname);
    QFETCH(QByteArray, given);
    const GedcomName name = gridNameOf(value.toStdString());
    QCOMPARE(QByteArray::fromStdString(name.surname), surname);
    QCOMPARE(QByteArray::fromStdString(name.givenNames), given);
}

void TestText::decodeLine_data()
{
    QTest::addColumn<LineCharset>("charset");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // Each helper prefixes the row name with its character set and fixes the charset column.
    const auto utf8 = [](const char* name, const QByteArray& input, const QString& expected) {
        QTest::addRow("UTF-8: %s", name) << LineCharset::Utf8 << input << expected;
    };
    utf8("e acute", "\xC3\xA9", u"é"_qs);
    utf8("copyright", "\xC2\xA9", u"©"_qs);
    utf8("oe", "\xC5\x93", u"œ"_qs);
    utf8("Z caron", "\xC5\xBD", u"Ž"_qs);
    utf8("right single quotation mark", "\xE2\x80\x99", u"’"_qs);
    utf8("four bytes", "\xF0\x9F\x98\x80", u"😀"_qs);
    utf8("ascii", "1 NAME John /Smith/", u"1 NAME John /Smith/"_qs);
    utf8("mixed", "Jos\xC3\xA9 M\xC3\xBCller \xC5\xA0", u"José Müller Š"_qs);
    utf8("Cyrillic and Greek", "Достоевский Ωμέγα", u"Достоевский Ωμέγα"_qs);
    // A byte that starts no well-formed sequence is its Windows-1252 character.
    utf8("lead byte ends the line", "ab\xC3", u"abÃ"_qs);
    utf8("C2 at the end", "\xC2", u"Â"_qs);
    utf8("lead byte before ASCII",
         "\xC3"
         "A",
         u"ÃA"_qs);
    // The first C3 is followed by another lead byte, so it becomes Ã, and the second C3 with A9
    // still forms é.
    utf8("lead byte before a sequence", "\xC3\xC3\xA9", u"Ãé"_qs);
    // E2 80 lacks its third byte, so each byte falls back to its Windows-1252 character.
    utf8("three-byte form cut short",
         "\xE2\x80"
         "A",
         u"â€A"_qs);
    // C0 AF would encode '/' in two bytes, so it is rejected and read byte by byte.
    utf8("overlong two bytes", "\xC0\xAF", u"À¯"_qs);
    utf8("overlong three bytes", "\xE0\x80\xAF", u"à€¯"_qs);
    // ED A0 80 would encode a surrogate. Its bytes fall back to í, a no-break space and €.
    utf8("surrogate", "\xED\xA0\x80", u"í\u00A0€"_qs);
    // F4 90 80 80 lies above U+10FFFF. 0x90, undefined in 1252, becomes U+0090.
    utf8("beyond U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090€€"_qs);

    const auto ansel = [](const char* name, const QByteArray& input, const QString& expected) {
        QTest::addRow("ANSEL: %s", name) << LineCharset::Ansel << input << expected;
    };
    // In ANSEL the mark byte comes before the letter it goes on.
    ansel("o diaeresis", "\xE8o", u"ö"_qs);
    ansel("Y diaeresis", "\xE8Y", u"Ÿ"_qs);
    ansel("diaeresis on x", "\xE8x", u"ẍ"_qs);
    ansel("ring A",
          "\xEA"
          "A",
          u"Å"_qs);
    // With no precomposed form, the letter is followed by the combining ring U+030A.
    ansel("ring on b, which has no letter of its own",
          "\xEA"
          "b",
          u"b\u030A"_qs);
    ansel("acute e",
          "\xE2"
          "e",
          u"é"_qs);
    ansel("caron s", "\xE9s", u"š"_qs);
    // Two marks in a row stack on the same letter, giving one precomposed character.
    ansel("circumflex and grave",
          "\xE3\xE1"
          "a",
          u"ầ"_qs);
    // The marks arrive as acute then cedilla, but the composed result reaches ḉ only if they are
    // first put in canonical order.
    ansel("marks come out in canonical order",
          "\xE2\xF0"
          "c",
          u"ḉ"_qs);
    ansel("dot below under a circumflex",
          "H\xE1"
          "a N\xE3\xF2"
          "oi",
          u"Hà Nội"_qs);
    ansel("letters of their own",
          "WA\xA1\xF1"
          "ESA Wa\xB1\xF1"
          "esa",
          u"WAŁĘSA Wałęsa"_qs);
    // The mark also applies to a letter that has a byte of its own, here giving Ǿ.
    ansel("mark on a letter of its own", "\xE2\xA2", u"Ǿ"_qs);
    // A mark before a blank is emitted after the blank as a combining acute.
    ansel("mark on a blank", "a\xE2 b", u"a \u0301b"_qs);
    // A mark at the end of the line has no letter to go on and is dropped.
    ansel("trailing diacritic lost", "ab\xE8", u"ab"_qs);
    ansel("trailing marks lost", "ab\xE2\xE8", u"ab"_qs);
    ansel("GEDCOM additions", "\xBE\xBF\xCD\xCE\xCF", u"□■eoß"_qs);
    ansel("unlisted bytes are Windows-1252", "\x80 \x93x\x94 \xFC", u"€ “x” ü"_qs);
    ansel("ascii", "2 PLAC Oslo", u"2 PLAC Oslo"_qs);

    const auto windows = [](const char* name, const QByteArray& input, const QString& expected) {
        QTest::addRow("Windows-1252: %s", name) << LineCharset::Windows1252 << input << expected;
    };
    windows("curly quotes", "\x93the Aged\x94", u"“the Aged”"_qs);
    windows("euro and e acute", "\x80\xE9", u"€é"_qs);
    // Bytes that 1252 leaves undefined map to the C1 code point of the same value, which lets the
    // round trip over all 256 bytes hold.
    windows("undefined bytes", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"_qs);
    windows("UTF-8 is two characters", "\xC3\xA9", u"Ã©"_qs);
}

void TestText::decodeLine()
{
    QFETCH(LineCharset, charset);
    QFETCH(QByteArray, input);
    const Text line = input.toStdString();
    const Text decoded = charset == LineCharset::Utf8    ? decodedUtf8Line(line)
                         : charset == LineCharset::Ansel ? decodedAnselLine(line)
                                                         : decodedWindows1252Line(line);
    QTEST(toUnicode(decoded), "expected");
    // Whatever the input bytes, the decoded line must be well-formed UTF-8.
    QVERIFY(isWellFormedUtf8(decoded));
}

void TestText::linesThatDecodeToThemselves_data()
{
    QTest::addColumn<LineCharset>("charset");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("itself");
    const QByteArray ascii = "1 NAME John /Smith/";
    QTest::newRow("ASCII, Windows-1252") << LineCharset::Windows1252 << ascii << true;
    QTest::newRow("ASCII, UTF-8") << LineCharset::Utf8 << ascii << true;
    QTest::newRow("ASCII, ANSEL") << LineCharset::Ansel << ascii << true;
    const QByteArray czech = "1 NAME Antonín /Dvořák/";
    QTest::newRow("UTF-8, UTF-8") << LineCharset::Utf8 << czech << true;
    QTest::newRow("UTF-8, Windows-1252") << LineCharset::Windows1252 << czech << false;
    QTest::newRow("UTF-8, ANSEL") << LineCharset::Ansel << czech << false;
    QTest::newRow("malformed UTF-8") << LineCharset::Utf8
                                     << QByteArray("1 NAME \xC3"
                                                   "A")
                                     << false;
    // Eight ASCII bytes fill one word, so the FF is caught in the tail after it.
    QTest::newRow("high byte after a whole word")
        << LineCharset::Utf8 << QByteArray("12345678\xFF") << false;
    // Two-byte letters are checked four at a time: a fault anywhere among the four.
    const QByteArray greek = u"2 PLAC Θεσσαλονίκη, Μακεδονία €"_qs.toUtf8();
    QTest::newRow("Greek and a three-byte sign") << LineCharset::Utf8 << greek << true;
    // The offsets below count from this ε into the run of eight two-byte Greek letters.
    const qsizetype letters = greek.indexOf("\xCE\xB5"); // ε, the second of eight pairs
    for (const auto& [name, at, byte] :
         std::vector<std::tuple<const char*, int, char>>{{"overlong lead among pairs", 0, '\xC1'},
                                                         {"lead C0 among pairs", 6, '\xC0'},
                                                         {"ASCII for a continuation", 3, 'A'},
                                                         {"lead for a continuation", 5, '\xCE'},
                                                         {"continuation for a lead", 4, '\x80'}}) {
        QByteArray line = greek;
        // Each row corrupts one byte at the given offset in that run: a lead, a continuation, or a
        // byte of the wrong kind.
        line[letters + at] = byte;
        QTest::newRow(name) << LineCharset::Utf8 << line << false;
    }
}

void TestText::linesThatDecodeToThemselves()
{
    QFETCH(LineCharset, charset);
    QFETCH(QByteArray, line);
    QFETCH(bool, itself);
    // decodesToItself must agree with whether decodeLine actually returns the input unchanged.
    QCOMPARE(decodesToItself(charset, line.toStdString()), itself);
    Text decoded;
    kinscope::decodeLine(charset, line.toStdString(), decoded);
    // decodeLine writes into decoded, which starts out empty here.
    QCOMPARE(decoded == line.toStdString(), itself);
}

void TestText::utf16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QString>("expected");
    // Little-endian pairs: "A\0" is A, "\xE9\0" is é and "\0N" is U+4E00.
    QTest::newRow("little-endian") << QByteArray("A\0\xE9\0\0N", 6) << false << u"Aé一"_qs;
    QTest::newRow("big-endian") << QByteArray("\0A\0\xE9N\0", 6) << true << u"Aé一"_qs;
    // The byte-order mark is decoded as U+FEFF rather than dropped.
    QTest::newRow("byte-order mark kept") << QByteArray("\xFF\xFE"
                                                        "A\0",
                                                        4)
                                          << false << u"\uFEFFA"_qs;
    // D83D followed by DE00 combine into one code point, 😀.
    QTest::newRow("surrogate pair") << QByteArray("\x3D\xD8\x00\xDE", 4) << false << u"😀"_qs;
    // A high surrogate with nothing after it becomes U+FFFD.
    QTest::newRow("high surrogate at the end")
        << QByteArray("A\0\x3D\xD8", 4) << false << u"A\uFFFD"_qs;
    // A high surrogate not followed by a low one becomes U+FFFD, and the next unit is still
    // decoded.
    QTest::newRow("high surrogate before a letter") << QByteArray("\x3D\xD8"
                                                                  "A\0",
                                                                  4)
                                                    << false << u"\uFFFDA"_qs;
    // Read big-endian, DE00 is a low surrogate with no high one before it, so it becomes U+FFFD.
    QTest::newRow("low surrogate alone") << QByteArray("\xDE\x00\0A", 4) << true << u"\uFFFDA"_qs;
    // A final odd byte cannot form a unit and is dropped.
    QTest::newRow("odd last byte dropped") << QByteArray("A\0B", 3) << false << u"A"_qs;
}

void TestText::utf16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, bigEndian);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    // The buffer is sized by utf16AsUtf8Size, and decodeUtf16 must write exactly that many bytes.
    Text out(utf16AsUtf8Size(data, size, bigEndian), '\0');
    QCOMPARE(decodeUtf16(data, size, bigEndian, out.data()), out.size());
    QTEST(toUnicode(out), "expected");
}

void TestText::roundHalfEven_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("expected");
    // 512/1024 is exactly 0.5, which rounds to the even 0, while 1536/1024 = 1.5 rounds to 2.
    QTest::newRow("half down to even") << qint64(512) << qint64(1024) << qint64(0);
    QTest::newRow("half up to even") << qint64(1536) << qint64(1024) << qint64(2);
    QTest::newRow("below half") << qint64(1535) << qint64(1024) << qint64(1);
    // 40,000,000/1024 is 39062.5, so the even neighbour 39062 is expected.
    QTest::newRow("beyond 16 bits, half to even")
        << qint64(40'000'000) << qint64(1024) << qint64(39062);
}

void TestText::roundHalfEven()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, expected);
    QCOMPARE(divideRoundHalfEven(numerator, denominator), expected);
}

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
