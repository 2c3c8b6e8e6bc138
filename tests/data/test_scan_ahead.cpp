#include "data/charset.h"
#include "data/scan_ahead.h"

#include <QTest>

#include <string>
#include <vector>

using namespace kinscope;

Q_DECLARE_METATYPE(ScannedLines::Mode)

namespace {

// A text the cursor can cut, with the readable bytes the fragment search needs after it.
struct PaddedText
{
    explicit PaddedText(std::string text) : size(text.size()), bytes(std::move(text))
    {
        bytes.append(32, '\0');
    }
    std::size_t size;
    std::string bytes;
};

// What the reader makes of a line: the line decoded in the character set of the moment, and
// the fragments of the decoded line.
struct Expected
{
    std::string text;
    Hits hits;
};

bool namesCharset(std::string_view line)
{
    return line.starts_with("1 CHAR ");
}

LineCharset charsetNamed(std::string_view line)
{
    const std::string_view name = line.substr(7);
    return name == "UTF-8"   ? LineCharset::Utf8
           : name == "ANSEL" ? LineCharset::Ansel
                             : LineCharset::Windows1252;
}

// One line after the other, as a reader without a scanner would see them.
std::vector<Expected> readInOrder(const std::string& text)
{
    std::vector<Expected> lines;
    std::string bytes = text + std::string(32, '\0');
    LineCursor cursor(bytes.data(), text.size());
    LineCharset charset = LineCharset::Windows1252;
    while (const auto line = cursor.next()) {
        std::string decoded(line->text());
        if (!decodesToItself(charset, line->text())) {
            decoded.clear();
            decodeLine(charset, line->text(), decoded);
        }
        decoded.append(32, '\0');
        lines.push_back({decoded.substr(0, decoded.size() - 32),
                         scanFragments(decoded.data(), decoded.size() - 32)});
        if (namesCharset(lines.back().text))
            charset = charsetNamed(lines.back().text);
    }
    return lines;
}

std::string lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

} // namespace

class TestScanAhead : public QObject
{
    Q_OBJECT

private slots:
    void sameAsInOrder_data();
    void sameAsInOrder();
    void stopsWhereverTheReaderStops_data();
    void stopsWhereverTheReaderStops();
};

void TestScanAhead::sameAsInOrder_data()
{
    QTest::addColumn<ScannedLines::Mode>("mode");
    QTest::addColumn<QByteArray>("text");

    const std::string record = "0 @I1@ INDI\r\n1 NAME Jan /Nov\xC3\xA1k/\r\n1 BIRT\r\n"
                               "2 DATE 1 JAN 1900\r\n2 PLAC Brno\r\n1 FAMS @F1@\r\n";
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"empty", ""},
        {"one line without an end", "0 HEAD"},
        {"a batch and one line", lines(2049, "1 SEX M\n")},
        {"two batches exactly", lines(4096, "2 PLAC x\n")},
        {"records", "0 HEAD\r\n1 CHAR UTF-8\r\n" + lines(1500, record)},
        // Three fragments, and one past what two bytes can count to.
        {"fragments the hand-over cannot carry", lines(3000, "1 NAME a DATE b PLAC c /D/\n") +
                                                     std::string(70'000, 'x') + "1 SEX F\n" +
                                                     lines(3000, "1 SEX M\n")},
        // The set changes on lines the scanner may already have passed: the lines after each
        // must be decoded in the new one, those before it in the old.
        {"character set named mid-file", "0 HEAD\n" +
                                             lines(3000, "1 NAME \xE2"
                                                         "e\xA1/\n") +
                                             "1 CHAR ANSEL\n" +
                                             lines(5000, "1 NAME \xE2"
                                                         "e\xA1/\n") +
                                             "1 CHAR UTF-8\n" +
                                             lines(5000, "1 NAME \xC3\xA9 \xE2"
                                                         "e/\n") +
                                             "1 CHAR\n" + lines(100, "1 NAME \xE9/\n")},
        {"lines that grow and shrink", "1 CHAR ANSEL\n" + lines(2000, "2 PLAC \xA1\xA1\xA1\n") +
                                           lines(2000, "2 PLAC \xE2\xE2"
                                                       "a\n")},
    };
    for (const auto mode : {ScannedLines::Mode::Ahead, ScannedLines::Mode::InLine}) {
        for (const auto& [name, text] : texts) {
            const char* modeName = mode == ScannedLines::Mode::Ahead ? "ahead" : "in line";
            QTest::addRow("%s, %s", name, modeName) << mode << QByteArray::fromStdString(text);
        }
    }
}

void TestScanAhead::sameAsInOrder()
{
    QFETCH(ScannedLines::Mode, mode);
    QFETCH(QByteArray, text);

    const std::vector<Expected> expected = readInOrder(text.toStdString());
    PaddedText padded(text.toStdString());
    LineCursor cursor(padded.bytes.data(), padded.size);
    LineCharset charset = LineCharset::Windows1252;
    ScannedLines scanned(cursor, mode, &charset);
    std::size_t n = 0;
    while (ScannedLine* line = scanned.next()) {
        QVERIFY(n < expected.size());
        QCOMPARE(scanned.lineNumber(), static_cast<std::int64_t>(n));
        // What the reader does with a line the scanner left to it.
        std::string kept;
        if (line->undecoded && !decodesToItself(charset, line->line.text())) {
            decodeLine(charset, line->line.text(), kept);
            kept.append(32, '\0');
            line->line = {kept.data(), kept.size() - 32};
            line->hits = scanFragments(line->line.data, line->line.length);
        }
        const std::string got(line->line.text());
        QCOMPARE(got, expected[n].text);
        const Hits& hits = line->hits;
        QCOMPARE(hits.mask, expected[n].hits.mask);
        QCOMPARE(hits.highBytes, expected[n].hits.highBytes);
        for (int f = 0; f < kFragmentCount; ++f) {
            if (hits.has(static_cast<Fragment>(f)))
                QCOMPARE(hits.pos[f], expected[n].hits.pos[f]);
        }
        if (namesCharset(got))
            charset = charsetNamed(got);
        ++n;
    }
    QCOMPARE(n, expected.size());
    QVERIFY(scanned.next() == nullptr);
}

void TestScanAhead::stopsWhereverTheReaderStops_data()
{
    QTest::addColumn<int>("taken");
    for (const int taken : {0, 1, 2048, 5000, 20'000})
        QTest::addRow("after %d lines", taken) << taken;
}

// A load that is cancelled or fails leaves the scanner wherever it is: waiting for a batch to
// come back, or in the middle of one.
void TestScanAhead::stopsWhereverTheReaderStops()
{
    QFETCH(int, taken);
    PaddedText padded(lines(20'000, "1 NAME \xC3\xA9/\n"));
    for (int round = 0; round < 20; ++round) {
        LineCursor cursor(padded.bytes.data(), padded.size);
        const LineCharset charset = LineCharset::Utf8;
        ScannedLines scanned(cursor, ScannedLines::Mode::Ahead, &charset);
        for (int i = 0; i < taken; ++i)
            QVERIFY(scanned.next() != nullptr);
    }
}

QTEST_GUILESS_MAIN(TestScanAhead)
#include "test_scan_ahead.moc"
