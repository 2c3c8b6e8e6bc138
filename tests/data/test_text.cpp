#include "data/charset.h"
#include "data/names.h"
#include "data/text.h"

#include <QTest>

using namespace kinscope;

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void properCase_data();
    void properCase();
    void unicodeRoundTrip();
    void rin_data();
    void rin();
    void extractFirstLastName_data();
    void extractFirstLastName();
    void decodeUtf8_data();
    void decodeUtf8();
    void decodeAnsel_data();
    void decodeAnsel();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TestText::properCase_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("hyphen and apostrophe start no word")
        << QByteArray("O'BRIEN-SMITH") << QByteArray("O'brien-smith");
    QTest::newRow("blanks start words")
        << QByteArray("jOHN wILLIAM ") << QByteArray("John William ");
    QTest::newRow("tab starts a word") << QByteArray("a\tb") << QByteArray("A\tB");
    QTest::newRow("accented letters pair")
        << QByteArray("\xC9MILE \xD8STERG\xC5RD") << QByteArray("\xC9mile \xD8sterg\xE5rd");
    QTest::newRow("1252 pairs") << QByteArray("\x9A\x8A \xFF\x9F")
                                << QByteArray("\x8A\x9A \x9F\xFF");
    QTest::newRow("dates") << QByteArray("12 MAR 1850") << QByteArray("12 Mar 1850");
}

void TestText::properCase()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(ProperCase(input.toStdString())), expected);
}

void TestText::unicodeRoundTrip()
{
    Text all;
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    QCOMPARE(fromUnicode(toUnicode(all)), all);
    QCOMPARE(toUnicode("\x80\x8C\x9F"), QString::fromUtf8("€ŒŸ"));
    QCOMPARE(fromUnicode(QString::fromUtf8("Ža\u4E00")), Text("\x8E"
                                                              "a?"));
    std::string utf8;
    appendUtf8(utf8, "\xE9\x80");
    QCOMPARE(QString::fromStdString(utf8), QString::fromUtf8("é€"));
}

void TestText::rin_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("rin");
    QTest::newRow("individual") << QByteArray("@I123@") << QByteArray("123");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("no number") << QByteArray("@I@") << QByteArray();
}

void TestText::rin()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, rin);
    QCOMPARE(QByteArray::fromStdString(Rin(id.toStdString())), rin);
}

void TestText::extractFirstLastName_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("surname");
    QTest::addColumn<QByteArray>("given");
    QTest::newRow("usual") << QByteArray("John William /Smith/") << QByteArray("SMITH")
                           << QByteArray("John William ");
    QTest::newRow("suffix loses its last letter")
        << QByteArray("John /Smith/ Jr") << QByteArray("SMITH/ J") << QByteArray("John ");
    QTest::newRow("no slash") << QByteArray("Mary") << QByteArray() << QByteArray("Mary");
    QTest::newRow("slash last") << QByteArray("MARY ANN /") << QByteArray()
                                << QByteArray("Mary Ann ");
    QTest::newRow("surname only") << QByteArray("/Smith/") << QByteArray("SMITH") << QByteArray();
    QTest::newRow("unclosed") << QByteArray("John /Smith") << QByteArray("SMIT")
                              << QByteArray("John ");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void TestText::extractFirstLastName()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, surname);
    QFETCH(QByteArray, given);
    const GedcomName name = ExtractFirstLastName(value.toStdString());
    QCOMPARE(QByteArray::fromStdString(name.surname), surname);
    QCOMPARE(QByteArray::fromStdString(name.givenNames), given);
}

void TestText::decodeUtf8_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("e acute") << QByteArray("\xC3\xA9") << QByteArray("\xE9");
    QTest::newRow("copyright") << QByteArray("\xC2\xA9") << QByteArray("\xA9");
    QTest::newRow("oe") << QByteArray("\xC5\x93") << QByteArray("\x9C");
    QTest::newRow("other C5 pair keeps its trail") << QByteArray("\xC5\xBD") << QByteArray("\xBD");
    QTest::newRow("three-byte form raw")
        << QByteArray("\xE2\x80\x99") << QByteArray("\xE2\x80\x99");
    QTest::newRow("ascii") << QByteArray("1 NAME John /Smith/")
                           << QByteArray("1 NAME John /Smith/");
    QTest::newRow("lead byte ends the line") << QByteArray("ab\xC3") << QByteArray("ab\xC3");
    QTest::newRow("C3 beyond BF kept") << QByteArray("\xC3\xC3\xA9") << QByteArray("\xC3\xC3\xA9");
    QTest::newRow("C2 and C5 at end") << QByteArray("\xC2") << QByteArray("\xC2");
    QTest::newRow("mixed") << QByteArray("Jos\xC3\xA9 M\xC3\xBCller \xC5\xA0")
                           << QByteArray("Jos\xE9 M\xFCller \x8A");
}

void TestText::decodeUtf8()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(DecodeUtf8Line(input.toStdString())), expected);
}

void TestText::decodeAnsel_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("o diaeresis") << QByteArray("\xE8o") << QByteArray("\xF6");
    QTest::newRow("Y diaeresis") << QByteArray("\xE8Y") << QByteArray("\x9F");
    QTest::newRow("diaeresis on x drops") << QByteArray("\xE8x") << QByteArray("x");
    QTest::newRow("ring A") << QByteArray("\xEA"
                                          "A")
                            << QByteArray("\xC5");
    QTest::newRow("ring b drops") << QByteArray("\xEA"
                                                "b")
                                  << QByteArray("b");
    QTest::newRow("acute stays") << QByteArray("\xE2"
                                               "e")
                                 << QByteArray("\xE2"
                                               "e");
    QTest::newRow("trailing diacritic lost") << QByteArray("ab\xE8") << QByteArray("ab");
    QTest::newRow("ascii") << QByteArray("2 PLAC Oslo") << QByteArray("2 PLAC Oslo");
}

void TestText::decodeAnsel()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(DecodeAnselLine(input.toStdString())), expected);
}

void TestText::roundHalfEven_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("half down to even") << qint64(512) << qint64(1024) << qint64(0);
    QTest::newRow("half up to even") << qint64(1536) << qint64(1024) << qint64(2);
    QTest::newRow("below half") << qint64(1535) << qint64(1024) << qint64(1);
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
