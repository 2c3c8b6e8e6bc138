/*
 * Tests the GEDCOM reader end to end through the load helpers. The tests cover values taken from
 * records, grid rows, header fields, submitter lines, failures and limits, progress and
 * cancelling, sample files, character sets, and large files read in pieces. Most tests are
 * data-driven: a _data slot builds small files from kHead or gedcom(), and its partner loads them
 * with loadBytes or loadFile and compares. RecordingHost records the stages and progress labels it
 * sees and can cancel at a chosen step.
 */
#include "tests/support/load.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// A header with source, date and character set lines, so rows built on it have these lines before
// their first record.
const QByteArray kHead = "0 HEAD\n1 SOUR T\n1 DATE 1 JAN 2000\n1 CHAR ASCII\n";

// Records of progress calls; cancels at the chosen progress step of the chosen stage.
class RecordingHost : public ReadHost
{
public:
    // The stage to cancel in, and which numbered step of that stage to cancel at, counting from 1.
    // With no stage set, nothing is ever cancelled.
    std::optional<ReadStage> cancelDuring;
    int cancelAtStep = 1;

    QList<ReadStage> stages;
    QList<ProgressLabels> steps;

    void enterStage(ReadStage stage) override
    {
        stages << stage;
        // The count restarts with each stage, so cancelAtStep counts within the chosen stage only.
        m_stepsInStage = 0;
    }
    void showProgress(const ProgressLabels& labels) override
    {
        steps << labels;
        // Only labels carrying an "n/m" count count as steps; plain totals never trigger the
        // cancel. An empty cancelDuring never equals a stage.
        const bool step = labels.lines.contains(u'/') || labels.individuals.contains(u'/');
        if (step && stages.last() == cancelDuring && ++m_stepsInStage == cancelAtStep)
            m_cancelled = true;
    }
    // Once set, the flag stays set for every later poll.
    bool cancelled() const override { return m_cancelled; }

private:
    bool m_cancelled = false;
    int m_stepsInStage = 0;
};

QByteArray testFile(const QString& name)
{
    // A missing file gives empty bytes, which fail to load, so a row built on it fails at its
    // outcome check.
    QFile file(QStringLiteral(KINSCOPE_TEST_FILES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every individual names F1, whose only partner line is HUSB I1, and a TRLR closes the file. This
// gives each linkage stage work in proportion to count.
QByteArray people(int count)
{
    QByteArray text = kHead;
    for (int i = 1; i <= count; ++i)
        text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME P" + QByteArray::number(i) +
                " /Q/\n1 FAMS @F1@\n";
    return text + "0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n";
}

} // namespace

class TestGedcomReader : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void gridRows_data();
    void gridRows();
    void header_data();
    void header();
    void submitterRecord();
    void failures_data();
    void failures();
    void tooManyIndividuals();
    void unreadableFiles();
    void progressAndCancel();
    void cancelDuringLinkage();
    void fixturesLoad_data();
    void fixturesLoad();
    void namesInEveryScript_data();
    void namesInEveryScript();
    void grownLinesKeepTheirPlace();
    void linesRightAfterTheCharacterSet();
    void largeFilesReadAsInMemory_data();
    void largeFilesReadAsInMemory();
};

void TestGedcomReader::values_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("expected");

    // IndividualID holds I1 at index 0 and I7 at index 1, while the other value columns keep
    // individual n at index n, as the next rows check.
    const QByteArray two = kHead + "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I7@ INDI\n1 NAME Bo /Dahl/\n";
    QTest::newRow("identifier one index lower")
        << two << u"IndividualID"_qs << 0 << QByteArray("@I1@");
    QTest::newRow("second identifier") << two << u"IndividualID"_qs << 1 << QByteArray("@I7@");
    QTest::newRow("names at the number") << two << u"Surname"_qs << 1 << QByteArray("LEE");
    // Each given name is proper-cased and followed by a space, as "John Will ".
    QTest::newRow("given names proper case")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME jOHN wILL /smith/"}) << u"GivenName"_qs << 1
        << QByteArray("John Will ");
    // A slash at the end opens a surname with nothing in it, so the surname stays empty.
    QTest::newRow("slash last keeps surname")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME John /"}) << u"Surname"_qs << 1 << QByteArray();
    // Only the first NAME line is read.
    QTest::newRow("second NAME ignored")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME A /B/", "1 NAME C /D/"}) << u"Surname"_qs << 1
        << QByteArray("B");
    // SURN replaces the surname from NAME and is upper-cased as well.
    QTest::newRow("SURN replaces")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME A /B/", "2 SURN mcDonald"}) << u"Surname"_qs << 1
        << QByteArray("MCDONALD");
    // A GIVN value is proper-cased but, unlike one from NAME, has no trailing space.
    QTest::newRow("GIVN replaces")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME A /B/", "2 GIVN mARY ann"}) << u"GivenName"_qs << 1
        << QByteArray("Mary Ann");
    // NPFX, NSFX and TITL values are kept in file order, each trimmed ("  Dr. " becomes "Dr."),
    // and joined by line breaks.
    QTest::newRow("prefix, suffix and title kept apart, in file order")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME Dr. John /Adams/ Jr.", "2 NPFX  Dr. ",
                   "2 NSFX Jr.", "1 TITL Duke of York", "0 @I2@ INDI"})
        << u"NameAffixes"_qs << 1 << QByteArray("Dr.\nJr.\nDuke of York");
    // OBJE's deeper TITL, the word TITL inside a NOTE and a SOUR record's TITL all leave I1 empty.
    // I2's own TITL lands at index 2, not 1.
    QTest::newRow("titles of other records and of media are no name's")
        << gedcom({kHead, "0 @I1@ INDI", "1 OBJE", "2 TITL Portrait", "1 NOTE page 1 TITL x",
                   "0 @S1@ SOUR", "1 TITL Parish register", "0 @I2@ INDI", "1 TITL Earl"})
        << u"NameAffixes"_qs << 1 << QByteArray();
    // A source record with a title between the two individuals does not keep I2's title from
    // reaching I2.
    QTest::newRow("a title after another record goes to its own individual")
        << gedcom({kHead, "0 @I1@ INDI", "0 @S1@ SOUR", "1 TITL Parish register", "0 @I2@ INDI",
                   "1 TITL Earl"})
        << u"NameAffixes"_qs << 2 << QByteArray("Earl");
    // Only upper-case F stays as written; a lower-case f reads as U.
    QTest::newRow("sex lower case is U")
        << gedcom({kHead, "0 @I1@ INDI", "1 SEX f"}) << u"Sex"_qs << 1 << QByteArray("U");
    QTest::newRow("sex F") << gedcom({kHead, "0 @I1@ INDI", "1 SEX F"}) << u"Sex"_qs << 1
                           << QByteArray("F");
    QTest::newRow("no sex line") << gedcom({kHead, "0 @I1@ INDI"}) << u"Sex"_qs << 1
                                 << QByteArray();

    // The first DATE at any depth after BIRT is taken, even one under the source's DATA, and the
    // later level-2 DATE is ignored. Individual event dates are re-cased: "1 JAN 1950" reads "1
    // Jan 1950".
    const QByteArray nested = gedcom({kHead, "0 @I1@ INDI", "1 BIRT", "2 SOUR @S1@", "3 DATA",
                                      "4 DATE 1 JAN 1950", "2 DATE 2 FEB 1900"});
    QTest::newRow("first date after the event")
        << nested << u"BirthDate"_qs << 1 << QByteArray("1 Jan 1950");
    QTest::newRow("birth fills birth-or-chr")
        << nested << u"BirthOrChrDate"_qs << 1 << QByteArray("1 Jan 1950");
    // The birth place is trimmed, and RESI ends the birth's lines, so Leeds is not taken.
    const QByteArray residence =
        gedcom({kHead, "0 @I1@ INDI", "1 BIRT", "2 PLAC  London ", "1 RESI", "2 PLAC Leeds"});
    QTest::newRow("place trimmed, window closes")
        << residence << u"BirthPlace"_qs << 1 << QByteArray("London");
    // The DATE under CHAN belongs to the change, leaving the burial date empty.
    QTest::newRow("change date is no burial date")
        << gedcom({kHead, "0 @I1@ INDI", "1 BURI", "1 CHAN", "2 DATE 10 FEB 2005"})
        << u"BurialDate"_qs << 1 << QByteArray();
    // The header's NAME, DATE and TIME lines are optional: lines of the records after it are
    // never taken for them.
    QTest::newRow("header without date keeps the first birth date")
        << gedcom({"0 HEAD", "1 SOUR T", "0 @I1@ INDI", "1 BIRT", "2 DATE 5 MAY 1900"})
        << u"BirthDate"_qs << 1 << QByteArray("5 May 1900");
    // Marriage dates are kept as written ("5 MAY 1900"), unlike individual dates, and the CHAN
    // date after them is not taken.
    QTest::newRow("header without date keeps the first marriage date")
        << gedcom({"0 HEAD", "1 SOUR T", "0 @F1@ FAM", "1 MARR", "2 DATE 5 MAY 1900", "1 CHAN",
                   "2 DATE 1 JAN 2001"})
        << u"fam.MarriageDate"_qs << 1 << QByteArray("5 MAY 1900");
    // A record line that starts with blanks still ends the header.
    QTest::newRow("header ends at a record that starts after blanks")
        << gedcom({"0 HEAD", "1 SOUR T", " 0 @I1@ INDI", " 1 BIRT", " 2 DATE 5 MAY 1900"})
        << u"BirthDate"_qs << 1 << QByteArray("5 May 1900");
    // The fixture has a header without a DATE line, and the next four rows read its events.
    const QByteArray noHeaderDate = testFile(u"header-without-date.ged"_qs);
    QTest::newRow("file without header date: birth")
        << noHeaderDate << u"BirthDate"_qs << 1 << QByteArray("2 Feb 1850");
    QTest::newRow("file without header date: birth before christening")
        << noHeaderDate << u"BirthOrChrDate"_qs << 1 << QByteArray("2 Feb 1850");
    QTest::newRow("file without header date: christening")
        << noHeaderDate << u"ChrDate"_qs << 1 << QByteArray("24 Feb 1850");
    QTest::newRow("file without header date: marriage")
        << noHeaderDate << u"fam.MarriageDate"_qs << 1 << QByteArray("14 JUN 1875");
    // CHR comes before BIRT, and BIRT has a date but no place.
    const QByteArray christened = gedcom({kHead, "0 @I1@ INDI", "1 CHR", "2 DATE 3 MAR 1800",
                                          "2 PLAC Oslo", "1 BIRT", "2 DATE 1 MAR 1800"});
    // An empty birth-or-christening place takes the christening's.
    QTest::newRow("christening fills empty birth-or-chr")
        << gedcom({kHead, "0 @I1@ INDI", "1 CHR", "2 DATE 3 MAR 1800", "2 PLAC Oslo"})
        << u"BirthOrChrPlace"_qs << 1 << QByteArray("Oslo");
    // BIRT's date replaces the christening date already in BirthOrChrDate.
    QTest::newRow("later birth replaces christening")
        << christened << u"BirthOrChrDate"_qs << 1 << QByteArray("1 Mar 1800");
    // BIRT has no place, so the christening's place stays.
    QTest::newRow("birth keeps christening's place")
        << christened << u"BirthOrChrPlace"_qs << 1 << QByteArray("Oslo");
    // A christening after a birth leaves the birth's date in place.
    QTest::newRow("christening after birth")
        << gedcom(
               {kHead, "0 @I1@ INDI", "1 BIRT", "2 DATE 1 MAR 1800", "1 CHR", "2 DATE 3 MAR 1800"})
        << u"BirthOrChrDate"_qs << 1 << QByteArray("1 Mar 1800");
    // Date qualifiers are re-cased too: "ABT 1900" reads "Abt 1900".
    QTest::newRow("death") << gedcom({kHead, "0 @I1@ INDI", "1 DEAT Y", "2 DATE ABT 1900",
                                      "2 PLAC Rome"})
                           << u"DeathDate"_qs << 1 << QByteArray("Abt 1900");

    // BAPL has a status but no date, and ENDL has two TEMP lines.
    const QByteArray lds = gedcom({kHead, "0 @I1@ INDI", "1 BAPL", "2 STAT CHILD", "2 TEMP  SLAKE ",
                                   "1 ENDL", "2 DATE 1 JUN 1990", "2 TEMP PROVO", "2 TEMP LOGAN",
                                   "1 SLGC", "2 DATE 2 JUN 1990", "2 TEMP MANTI"});
    // With no DATE, the status, proper-cased, fills the baptism date.
    QTest::newRow("status as baptism date") << lds << u"BaptismDate"_qs << 1 << QByteArray("Child");
    QTest::newRow("temple trimmed") << lds << u"BaptismTemple"_qs << 1 << QByteArray("SLAKE");
    QTest::newRow("endowment") << lds << u"EndowmentDate"_qs << 1 << QByteArray("1 Jun 1990");
    // The first TEMP ends the event, so LOGAN is never read.
    QTest::newRow("a temple ends the event")
        << lds << u"EndowmentTemple"_qs << 1 << QByteArray("PROVO");
    QTest::newRow("sealing to parents")
        << lds << u"SealToParentsTemple"_qs << 1 << QByteArray("MANTI");

    // The second FAMS replaces the first, and the trailing space after @F2@ is trimmed.
    const QByteArray links =
        gedcom({kHead, "0 @I1@ INDI", "1 FAMS @F1@", "1 FAMS @F4@", "1 FAMC @F2@ "});
    QTest::newRow("last FAMS wins") << links << u"FamilySpouseID"_qs << 1 << QByteArray("@F4@");
    QTest::newRow("FAMC trimmed") << links << u"FamilyChildID"_qs << 1 << QByteArray("@F2@");

    // I1's RESN is trimmed. The RESN of F1 comes after I2 but is not given to I2.
    const QByteArray restricted = gedcom({kHead, "0 @I1@ INDI", "1 RESN  privacy ", "0 @I2@ INDI",
                                          "0 @F1@ FAM", "1 HUSB @I2@", "1 RESN confidential"});
    QTest::newRow("restriction trimmed")
        << restricted << u"Restriction"_qs << 1 << QByteArray("privacy");
    QTest::newRow("a family's restriction is not its last individual's")
        << restricted << u"Restriction"_qs << 2 << QByteArray();

    // MARR has two DATE lines, and the family's SLGS both fills the family's fields and reaches
    // its husband, I1.
    const QByteArray family =
        gedcom({kHead, "0 @I1@ INDI", "1 FAMS @F1@", "1 BIRT", "2 DATE 1 JAN 1800", "2 PLAC Here",
                "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 10 FEB 1840", "2 DATE 11 FEB 1840",
                "2 PLAC Windsor", "1 SLGS", "2 DATE 1 JAN 1990", "2 TEMP LONDO"});
    QTest::newRow("family identifier") << family << u"fam.FamilyID"_qs << 1 << QByteArray("@F1@");
    // The first of the two marriage dates is taken, unchanged in case.
    QTest::newRow("marriage date as written")
        << family << u"fam.MarriageDate"_qs << 1 << QByteArray("10 FEB 1840");
    QTest::newRow("marriage place")
        << family << u"fam.MarriagePlace"_qs << 1 << QByteArray("Windsor");
    QTest::newRow("couple's sealing")
        << family << u"fam.FamilySealToSpouseTemple"_qs << 1 << QByteArray("LONDO");
    // Copied to the husband, the sealing date is re-cased as an individual date.
    QTest::newRow("sealing copied to the husband")
        << family << u"SealToSpouseDate"_qs << 1 << QByteArray("1 Jan 1990");
    // "0 @F" is too short for an identifier, yet its HUSB line still fills family 1, which is what
    // this row checks.
    QTest::newRow("short family line gives no identifier")
        << gedcom({kHead, "0 @F", "1 HUSB @I9@"}) << u"fam.HusbID"_qs << 1 << QByteArray("@I9@");
    // I1's BIRT has no date of its own. The row expects the family's MARR date, re-cased as an
    // individual date, to fill I1's birth date.
    QTest::newRow("date window open from the last person")
        << gedcom({kHead, "0 @I1@ INDI", "1 BIRT", "0 @F1@ FAM", "1 MARR", "2 DATE 1 JAN 1900"})
        << u"BirthDate"_qs << 1 << QByteArray("1 Jan 1900");

    // The decoded surname must equal the expected text, upper-cased.
    QTest::newRow("UTF-8 decoded after CHAR")
        << gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jos\xC3\xA9 /M\xC3\xBCller/"})
        << u"Surname"_qs << 1 << QByteArray("MÜLLER");
    // A UTF-8 lead byte with nothing after it makes the value read as Windows-1252, as the
    // expected text shows.
    QTest::newRow("UTF-8 lead byte at the end is Windows-1252")
        << gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT", "2 PLAC Oslo\xC3"})
        << u"BirthPlace"_qs << 1 << QByteArray("OsloÃ");
    // The stray lead byte falls back on its own, while the complete sequence after it still reads
    // as UTF-8.
    QTest::newRow("UTF-8 C3 before a sequence is Windows-1252")
        << gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT", "2 PLAC \xC3\xC3\xA9"})
        << u"BirthPlace"_qs << 1 << QByteArray("Ãé");
    // The ANSEL bytes must decode to the expected given name, followed by a space as for any name
    // from NAME.
    QTest::newRow("ANSEL decoded") << gedcom({"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI",
                                              "1 NAME J\xE8org /\xEA"
                                              "Aberg/"})
                                   << u"GivenName"_qs << 1 << QByteArray("Jörg ");
    // The decoded letters take more bytes than their source, so decoding must let the value grow.
    QTest::newRow("ANSEL letters that grow") << gedcom({"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI",
                                                        "1 NAME Lech /Wa\xB1\xF1"
                                                        "esa/"})
                                             << u"Surname"_qs << 1 << QByteArray("WAŁĘSA");
    // "UTF-8 " with a trailing space is not taken as UTF-8, so each byte reads as a Windows-1252
    // character.
    QTest::newRow("other character sets are Windows-1252")
        << gedcom({"0 HEAD", "1 CHAR UTF-8 ", "0 @I1@ INDI", "1 NAME Ann /\xC3\xA9/"})
        << u"Surname"_qs << 1 << QByteArray("Ã©");
    // With no CHAR line, Windows-1252 applies, and its quotation marks appear in the expected
    // text.
    QTest::newRow("no CHAR line is Windows-1252")
        << gedcom({"0 HEAD", "0 @I1@ INDI",
                   "1 NAME Edward \x93the Aged\x94 /O\x92"
                   "Brien/"})
        << u"GivenName"_qs << 1 << QByteArray("Edward “the Aged” ");
    // A byte-order mark alone selects UTF-8.
    QTest::newRow("UTF-8 byte-order mark, no CHAR line")
        << "\xEF\xBB\xBF" +
               gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Anna /Nov\xC3\xA1kov\xC3\xA1/"})
        << u"Surname"_qs << 1 << QByteArray("NOVÁKOVÁ");
    // The mark wins over a CHAR line that names another set.
    QTest::newRow("UTF-8 byte-order mark outweighs CHAR")
        << "\xEF\xBB\xBF" +
               gedcom({"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME \xC3\xA9va /B/"})
        << u"GivenName"_qs << 1 << QByteArray("Éva ");
    // Upper-casing the dotless i turns two bytes of UTF-8 into one, so the value shrinks.
    QTest::newRow("upper case that shortens")
        << gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ayşe /Yıldız/"})
        << u"Surname"_qs << 1 << QByteArray("YILDIZ");
    // The proper-cased first letter takes more UTF-8 bytes than the lower-case one.
    QTest::newRow("proper case that lengthens")
        << gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME A /B/", "2 GIVN ȿara"})
        << u"GivenName"_qs << 1 << QByteArray("Ȿara");
    // A two-byte character right after the tag takes the separator's place whole, not one byte of
    // it, leaving "va", proper-cased.
    QTest::newRow("a character after a tag counts whole")
        << gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME\xC3\xA9va /B/ x"})
        << u"GivenName"_qs << 1 << QByteArray("Va ");
    // With CR LF line ends, an LF on its own stays inside the value.
    QTest::newRow("CR LF lines keep a lone LF")
        << QByteArray("0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /A\nB/\r\n") << u"Surname"_qs << 1
        << QByteArray("A\nB");
    // A lone CR also ends a line.
    QTest::newRow("CR-only file") << QByteArray("0 HEAD\r0 @I1@ INDI\r1 NAME Ann /Cr/\r")
                                  << u"Surname"_qs << 1 << QByteArray("CR");
    // Lines before the first INDI record fill index 0.
    QTest::newRow("lines before the first individual land at 0")
        << gedcom({"0 HEAD", "1 BAPL", "2 TEMP SLAKE", "0 @I1@ INDI"}) << u"BaptismTemple"_qs << 0
        << QByteArray("SLAKE");
    // Index 0 is expected empty, where @I2@ would land if the short line were passed over.
    QTest::newRow("identifier too short")
        << gedcom({kHead, "@ INDI", "0 @I2@ INDI"}) << u"IndividualID"_qs << 0 << QByteArray();

    // A byte-order mark, then each UTF-16 code unit in the chosen byte order.
    auto utf16 = [](const QString& text, bool bigEndian) {
        QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : text) {
            const char hi = static_cast<char>(c.unicode() >> 8),
                       lo = static_cast<char>(c.unicode() & 0xFF);
            out.append(bigEndian ? hi : lo);
            out.append(bigEndian ? lo : hi);
        }
        return out;
    };
    // One text makes both UTF-16 rows, each checking a different field.
    const QString wide = u"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME \u00C5sa /\u4E00s\u00F8n/\r\n"_qs;
    QTest::newRow("UTF-16 little-endian")
        << utf16(wide, false) << u"Surname"_qs << 1 << QByteArray("一SØN");
    QTest::newRow("UTF-16 big-endian")
        << utf16(wide, true) << u"GivenName"_qs << 1 << QByteArray("Åsa ");
    // In UTF-16 the CHAR line is ignored and no further decoding applies.
    QTest::newRow("UTF-16 needs no decoding whatever CHAR says")
        << utf16(u"0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME \u00E9va /B/\r\n"_qs, false)
        << u"GivenName"_qs << 1 << QByteArray("Éva ");
}

void TestGedcomReader::values()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, column);
    QFETCH(int, index);
    QFETCH(QByteArray, expected);
    const Loaded loaded = loadBytes(file);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    QCOMPARE(bytes(valueOf(*loaded.tables, column, index)), expected);
}

void TestGedcomReader::gridRows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("rows");

    // The header row of the grid, with eight tab-separated headings.
    const QByteArray header = "ID #\tFull Name\tSex\tBirth Date\tBirth Place\tSpouse Full Name\t"
                              "Marriage Date\tMarriage Place";
    // With no individuals, the grid still shows a row numbered 0 with name ", ", then a blank row
    // numbered 1.
    QTest::newRow("no individuals")
        << kHead << QList<QByteArray>{header, "0\t, \t\t\t\t\t\t", "1\t\t\t\t\t\t\t"};
    QTest::newRow("header line only")
        << QByteArray("0 HEAD")
        << QList<QByteArray>{header, "0\t, \t\t\t\t\t\t", "1\t\t\t\t\t\t\t"};
    QTest::newRow("one individual")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 BIRT",
                   "2 DATE 1 JAN 1900", "2 PLAC Oslo, Norway"})
        << QList<QByteArray>{header, "1\tLEE, Ann \tF\t1 Jan 1900\tOslo, Norway\t\t\t",
                             "2\t\t\t\t\t\t\t"};
    // A tab inside a name stays in the cell, so the joined row shows one more tab than the columns
    // need.
    QTest::newRow("tab stays in its cell")
        << gedcom({kHead, "0 @I1@ INDI", "1 NAME A\tB /C/"})
        << QList<QByteArray>{header, "1\tC, A\tB \t\t\t\t\t\t", "2\t\t\t\t\t\t\t"};
    // Each partner's row names the other, and both show the marriage as written.
    QTest::newRow("couple") << gedcom({kHead, "0 @I1@ INDI", "1 NAME Al /Ek/", "1 SEX M",
                                       "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Bo /Ek/", "1 SEX F",
                                       "1 FAMS @F1@", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Visby",
                                       "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR",
                                       "2 DATE 5 JUN 1920", "2 PLAC Lund"})
                            << QList<QByteArray>{
                                   header, "1\tEK, Al \tM\t\t\tEK, Bo \t5 JUN 1920\tLund",
                                   "2\tEK, Bo \tF\t1 Jan 1900\tVisby\tEK, Al \t5 JUN 1920\tLund",
                                   "3\t\t\t\t\t\t\t"};
}

void TestGedcomReader::gridRows()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, rows);
    const Loaded loaded = loadBytes(file);
    // gridRows counts the header row. With N individuals that gives N + 2: the header, N rows, and
    // a blank numbered row.
    QCOMPARE(loaded.grid->gridRows(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(loaded.row(r), rows[r]);
    // The header row is no model row, so rowCount is one fewer.
    QCOMPARE(loaded.grid->rowCount(), rows.size() - 1);
}

void TestGedcomReader::header_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<QByteArray>("characterSet");
    QTest::addColumn<QByteArray>("date");
    // With no header lines, every field is empty, and the birth DATE after the header is not taken
    // as the header's date.
    QTest::newRow("no header values")
        << QByteArray("0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 1 JAN 1900\n") << QByteArray()
        << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    // The first SOUR is kept and later ones ignored. The VERS under GEDC replaces the one under
    // SOUR. The first DATE is trimmed and kept.
    QTest::newRow("later VERS wins, first SOUR and DATE")
        << gedcom({"0 HEAD", "1 SOUR PAF", "2 VERS 2.1", "1 SOUR OTHER", "1 DEST ANSTFILE",
                   "1 GEDC", "2 VERS 5.5", "1 CHAR ANSEL", "1 DATE 3 MAR 2004 ", "1 DATE 1999"})
        << QByteArray("PAF") << QByteArray("5.5") << QByteArray("ANSTFILE") << QByteArray("ANSEL")
        << QByteArray("3 MAR 2004");
}

void TestGedcomReader::header()
{
    QFETCH(QByteArray, file);
    const Loaded loaded = loadBytes(file);
    QTEST(QByteArray::fromStdString(loaded.result.header.source), "source");
    QTEST(QByteArray::fromStdString(loaded.result.header.version), "version");
    QTEST(QByteArray::fromStdString(loaded.result.header.destination), "destination");
    QTEST(QByteArray::fromStdString(loaded.result.header.characterSet), "characterSet");
    QTEST(QByteArray::fromStdString(loaded.result.header.date), "date");
}

void TestGedcomReader::submitterRecord()
{
    // The record's lines are decoded like all others, and the line that ends it is examined.
    const Loaded loaded = loadBytes(
        gedcom({"0 HEAD", "1 CHAR ANSEL", "0 @SUB1@ SUBM", "1 NAME J\xE8org", "1 ADDR  Street 1",
                "0 @I\xE2"
                "e@ INDI",
                "1 NAME A /B/"}));
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    // SUBM, NAME and ADDR make three lines; the INDI line ends the record.
    QCOMPARE(loaded.tables->SubmitterLineCount, 3);
    // Stored submitter lines are decoded by the file's character set.
    QCOMPARE(bytes(loaded.tables->text(loaded.tables->SubmitterLines[1])),
             QByteArray("1 NAME Jörg"));
    QCOMPARE(loaded.tables->IndividualCount, 1);
    // The line that ends the record is decoded too, as its identifier shows.
    QCOMPARE(bytes(loaded.tables->individuals.IndividualID[0]), QByteArray("@Ié@"));
    const auto detail = submitterDetail(*loaded.tables);
    // The detail leaves out the record's own first line, and each value is trimmed ("  Street 1"
    // becomes "Street 1").
    QCOMPARE(detail.size(), 2u);
    QCOMPARE(QByteArray::fromStdString(detail[0]), QByteArray("Jörg"));
    QCOMPARE(QByteArray::fromStdString(detail[1]), QByteArray("Street 1"));
}

void TestGedcomReader::failures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("individuals");

    // Makes a SUBM record of exactly `lines` lines, its level-0 line plus lines - 1 notes, closed
    // by TRLR.
    auto submitter = [](int lines) {
        QByteArray text = "0 HEAD\n0 @I1@ INDI\n0 @SUB1@ SUBM\n";
        for (int i = 1; i < lines; ++i)
            text += "1 NOTE " + QByteArray::number(i) + "\n";
        return text + "0 TRLR\n";
    };
    // 51 lines load and 52 fail with a limit message, since the file starts with "0 HEAD".
    QTest::newRow("submitter of 51 lines") << submitter(51) << true << 1;
    QTest::newRow("submitter of 52 lines") << submitter(52) << false << 1;
    // A submitter record that runs to the end of the file fails even at three lines.
    QTest::newRow("submitter to the end")
        << QByteArray("0 HEAD\n0 @SUB1@ SUBM\n1 NAME X\n") << false << 0;
    // The explicit length keeps the NUL bytes. After a valid header the garbage still loads, with
    // one individual counted.
    QTest::newRow("binary garbage after a header")
        << QByteArray("0 HEAD\n\x00\xFF\r\n\xC3\n0 @\x00 INDI\n@ INDI\n0 @F", 31) << true << 1;
    // What is no GEDCOM file fails, rather than loading as an empty grid.
    QTest::newRow("binary garbage")
        << QByteArray("\x00\xFF\r\n\xC3\n0 @\x00 INDI\n", 15) << false << 0;
    // The first bytes of a PNG image, with the length keeping its NULs.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    // A header cut short is not GEDCOM.
    QTest::newRow("cut before its header") << QByteArray("0 HEA") << false << 0;
    // The header must come first; a blank line before it fails.
    QTest::newRow("blank line first") << QByteArray("\n0 HEAD\n0 @I1@ INDI\n") << false << 0;
    QTest::newRow("records without header")
        << QByteArray("0 @I1@ INDI\n1 NAME A /B/\n") << false << 0;
    // A byte-order mark, spaces and tabs before "0 HEAD" are allowed.
    QTest::newRow("mark, blanks and TABs before the header")
        << QByteArray("\xEF\xBB\xBF \t 0 HEAD\n0 @I1@ INDI\n") << true << 1;
    // A little-endian UTF-16 file whose header follows a space and a tab loads, with no
    // individuals.
    QTest::newRow("UTF-16 header after blanks") << QByteArray("\xFF\xFE \0\t\0"
                                                              "0\0 \0H\0E\0A\0D\0\n\0",
                                                              20)
                                                << true << 0;
    // A big-endian UTF-16 file that opens with a record, not a header, fails.
    QTest::newRow("UTF-16 without header") << QByteArray("\xFE\xFF\0"
                                                         "0\0 \0@\0I",
                                                         10)
                                           << false << 0;
    // A name line of 10 << 20 = 10,485,760 bytes still loads.
    QTest::newRow("line of 10 MB")
        << (gedcom({kHead, "0 @I1@ INDI"}) + "\n1 NAME " + QByteArray(10 << 20, 'x') + " /Y/\n")
        << true << 1;
}

void TestGedcomReader::failures()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, loads);
    QFETCH(int, individuals);
    const Loaded loaded = loadBytes(file);
    QCOMPARE(loaded.result.outcome, loads ? ReadOutcome::Loaded : ReadOutcome::Failed);
    if (loads) {
        QCOMPARE(loaded.tables->IndividualCount, individuals);
    } else {
        QVERIFY(!loaded.result.tables);
        // A file that is not GEDCOM at all says so; one that breaks a limit says which.
        const bool gedcom = file.startsWith("0 HEAD");
        // A failing file that starts with "0 HEAD" expects no failure text but a limit message.
        // Any other failing file expects the fixed text and no limit.
        QCOMPARE(loaded.result.failure, gedcom ? QString() : u"not a GEDCOM file"_qs);
        QCOMPARE(loaded.result.limit.isEmpty(), !gedcom);
    }
}

void TestGedcomReader::tooManyIndividuals()
{
    QByteArray file = "0 HEAD\n";
    // Each record line takes 11 bytes, and the reserve keeps the buffer from being copied as it
    // grows.
    file.reserve(6'000'000);
    // Writes kMaxIndex + 1 records. All of them share one identifier, which does not matter to the
    // count.
    for (int i = 0; i <= kMaxIndex; ++i)
        file += "0 @I@ INDI\n";
    // Dropping the last 11 bytes drops the last record, leaving exactly kMaxIndex individuals.
    const Loaded atLimit = loadBytes(file.left(file.size() - 11));
    QCOMPARE(atLimit.result.outcome, ReadOutcome::Loaded);
    QCOMPARE(atLimit.tables->IndividualCount, kMaxIndex);
    // The header row plus the blank numbered row make the two extra rows.
    QCOMPARE(atLimit.grid->gridRows(), kMaxIndex + 2);
    const Loaded beyond = loadBytes(file);
    QCOMPARE(beyond.result.outcome, ReadOutcome::Failed);
    QCOMPARE(beyond.result.limit,
             u"The file holds more than 500,000 individuals, the most Kinscope can hold."_qs);
}

void TestGedcomReader::unreadableFiles()
{
    const QTemporaryDir dir;
    // A path that does not exist and a directory both fail with some message.
    for (const QString& path : {dir.filePath(u"missing.ged"_qs), dir.path()}) {
        const Loaded loaded = loadFile(path);
        QCOMPARE(loaded.result.outcome, ReadOutcome::Failed);
        QVERIFY2(!loaded.result.failure.isEmpty(), qPrintable(path));
    }
    // 3000.5 KB rounds to the even 3000.
    QCOMPARE(fileSizeKB(qint64(3000) * 1024 + 512), 3000); // halves to even
    QCOMPARE(fileSizeKB(qint64(40'000) * 1024), 40'000);   // beyond 16 bits
}

void TestGedcomReader::progressAndCancel()
{
    // people(3) has 15 lines, and the blank lines bring the total to 1115. That makes two steps of
    // 521 lines, since 1563 is past the end.
    const QByteArray file = people(3) + QByteArray(1100, '\n');
    const int lastLine = static_cast<int>(file.count('\n'));
    RecordingHost host;
    const Loaded loaded = loadBytes(file, host);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    QCOMPARE(loaded.result.lastLine, lastLine);
    QStringList lines;
    for (const ProgressLabels& step : host.steps) {
        if (step.lines.contains(u'/'))
            lines << step.lines + u' ' + QString::number(step.percent.value_or(-1));
    }
    // 521 * 100 / 1115 is 46.7, giving 47, and 1042 * 100 / 1115 is 93.5 less a little, giving 93.
    auto expected = [&](int n) {
        return QString::number(n) + u'/' + QString::number(lastLine) + u' ' +
               QString::number(divideRoundHalfEven(n * 100, lastLine));
    };
    QCOMPARE(lines, (QStringList{expected(521), expected(1042)}));
    // Reading, then marriage linkages, then parent linkages, each entered once.
    QCOMPARE(host.stages, (QList<ReadStage>{ReadStage::Reading, ReadStage::MarriageLinkages,
                                            ReadStage::ParentLinkages}));

    // Cancel at the first progress step of the read of a file.
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"family.ged"_qs);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    RecordingHost canceller;
    canceller.cancelDuring = ReadStage::Reading;
    // Cancelling at the first step of reading a file on disk gives no tables and enters no later
    // stage.
    const ReadResult result = readGedcomFile(path, canceller);
    QCOMPARE(result.outcome, ReadOutcome::Cancelled);
    QVERIFY(!result.tables);
    QCOMPARE(canceller.stages, QList<ReadStage>{ReadStage::Reading});
}

void TestGedcomReader::cancelDuringLinkage()
{
    for (const ReadStage stage : {ReadStage::MarriageLinkages, ReadStage::ParentLinkages}) {
        RecordingHost host;
        host.cancelDuring = stage;
        // Sixty individuals give each linkage stage at least one counted step to cancel at.
        const Loaded loaded = loadBytes(people(60), host);
        QCOMPARE(loaded.result.outcome, ReadOutcome::Cancelled);
        QVERIFY(!loaded.result.tables);
        QCOMPARE(host.stages.last(), stage); // nothing runs after the cancel
    }
}

void TestGedcomReader::fixturesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("individuals");
    QTest::addColumn<int>("families");
    QTest::newRow("royal92") << u"royal92.ged"_qs << 3010 << 1422;
    QTest::newRow("kennedy") << u"kennedy.ged"_qs << 208 << 75;
    QTest::newRow("bach") << u"bach.ged"_qs << 33 << 14;
    QTest::newRow("bronte") << u"bronte.ged"_qs << 14 << 4;
    QTest::newRow("torture test") << u"TGC551LF.ged"_qs << 15 << 5;
    QTest::newRow("5.5.5 sample") << u"555SAMPLE.GED"_qs << 3 << 2;
    QTest::newRow("5.5.5 sample UTF-16") << u"555SAMPLE16LE.GED"_qs << 3 << 2;
}

void TestGedcomReader::fixturesLoad()
{
    QFETCH(QString, file);
    QFETCH(int, individuals);
    QFETCH(int, families);
    // KINSCOPE_FIXTURES names the folder of the sample files.
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/") + file);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    QCOMPARE(loaded.tables->IndividualCount, individuals);
    QCOMPARE(loaded.tables->FamilyCount, families);
    QCOMPARE(loaded.grid->gridRows(), individuals + 2);
    // The blank row after the last individual is numbered individuals + 1.
    QCOMPARE(loaded.grid->cellText(individuals + 1, 0), numberText(individuals + 1));
}

void TestGedcomReader::namesInEveryScript_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("submitter");

    // Both partners' rows end with this marriage date and place.
    const QString marriage = u"17 NOV 1873\tPraha, kostel sv. Petra"_qs;
    const QString dvorak = u"DVOŘÁK, Antonín "_qs;
    const QString cermakova = u"ČERMÁKOVÁ, Anna "_qs;
    const QStringList czechAndPolish = {
        u"1\t"_qs + dvorak + u"\tM\t8 Sep 1841\tNelahozeves, Čechy\t"_qs + cermakova + u'\t' +
            marriage,
        u"2\t"_qs + cermakova + u"\tF\t1854\tPraha, Čechy\t"_qs + dvorak + u'\t' + marriage,
        u"3\tWAŁĘSA, Danuta \tF\t29 Jan 1949\tKrępa, Polska\t\t\t"_qs,
    };
    // The full-Unicode files add rows 4 to 6 and end with blank row 7.
    const QStringList unicode =
        czechAndPolish +
        QStringList{
            u"4\tДОСТОЕВСКИЙ, Фёдор Михайлович \tM\t11 Nov 1821\tМосква, Россия\t\t\t"_qs,
            u"5\tΠΑΠΑΔΌΠΟΥΛΟΣ, Γεώργιος \tM\tAbt 1900\tΘεσσαλονίκη, Ελλάδα\t\t\t"_qs,
            u"6\tO’BRIEN, Edward “the Aged” \tM\t1790\tCork, Ireland\t\t\t"_qs,
            u"7\t\t\t\t\t\t\t"_qs,
        };
    const QStringList submitter = {u"Zdeňka Šťastná"_qs, u"Náměstí Míru 1"_qs, u"Praha"_qs};
    QTest::newRow("UTF-8") << u"scripts-utf8.ged"_qs << unicode << submitter;
    QTest::newRow("UTF-8 with a byte-order mark, no CHAR")
        << u"scripts-utf8-bom-gedcom7.ged"_qs << unicode << submitter;
    QTest::newRow("UTF-16 little-endian") << u"scripts-utf16le.ged"_qs << unicode << submitter;
    QTest::newRow("UTF-16 big-endian") << u"scripts-utf16be.ged"_qs << unicode << submitter;
    // The ANSEL file has its own rows 4 and 5 and ends with blank row 6.
    QTest::newRow("ANSEL") << u"scripts-ansel.ged"_qs
                           << czechAndPolish +
                                  QStringList{
                                      u"4\tNGUYỄN, Văn \tM\t\tHà Nội, Việt Nam\t\t\t"_qs,
                                      u"5\tGARCÍA, José \tM\t\t\t\t\t"_qs,
                                      u"6\t\t\t\t\t\t\t"_qs,
                                  }
                           << submitter;
    // The Windows-1252 file expects no submitter detail.
    QTest::newRow("Windows-1252")
        << u"scripts-windows1252.ged"_qs
        << QStringList{u"1\tŽÁK, Šimon \tM\t3 Mar 1890\tBrno, Morava\t\t\t"_qs,
                       u"2\tO’BRIEN, Edward “the Aged” \tM\t\t\t\t\t"_qs,
                       u"3\tLEFÈVRE, François \tM\t\tBesançon, France\t\t\t"_qs,
                       u"4\t\t\t\t\t\t\t"_qs}
        << QStringList();
}

void TestGedcomReader::namesInEveryScript()
{
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_TEST_FILES "/") + file);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    const IndividualGrid& grid = *loaded.grid;
    QStringList shown;
    // Grid row r is model row r - 1, so the header is skipped and the blank last row is included.
    // Each row's cells are joined by tabs.
    for (int row = 1; row < grid.gridRows(); ++row) {
        QStringList cells;
        for (int col = 0; col < IndividualGrid::kCols; ++col)
            cells << grid.data(grid.index(row - 1, col)).toString();
        shown << cells.join(u'\t');
    }
    QCOMPARE(shown, rows);
    QStringList submitter;
    for (const Text& line : submitterDetail(*loaded.tables))
        submitter << toUnicode(line);
    QTEST(submitter, "submitter");
}

void TestGedcomReader::grownLinesKeepTheirPlace()
{
    // A Windows-1252 letter beyond ASCII takes two bytes of UTF-8, so every name line here
    // grows; together they fill several chunks of the spill, and the last, longer than a chunk,
    // needs one of its own. Every value must still read back after the load.
    QByteArray file = "0 HEAD\n";
    const int people = 3000;
    for (int i = 1; i <= people; ++i)
        file += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME J\xF6rg " + QByteArray::number(i) +
                " /M\xFCller/\n";
    // The extra individual's surname is 100,000 bytes, twice that in UTF-8, and it is counted as
    // individual people + 1.
    file += "0 @I0@ INDI\n1 NAME x /" + QByteArray(100'000, '\xE9') + "/\n";
    const Loaded loaded = loadBytes(file);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    QCOMPARE(loaded.tables->IndividualCount, people + 1);
    // The first, the middle and the last of the ordinary individuals.
    for (const int k : {1, people / 2, people})
        QCOMPARE(QString::fromUtf8(loaded.cell(k, 1)),
                 u"MÜLLER, Jörg "_qs + QString::number(k) + u' ');
    QCOMPARE(toUnicode(loaded.tables->individuals.Surname[people + 1]), QString(100'000, u'É'));
}

void TestGedcomReader::linesRightAfterTheCharacterSet()
{
    // Until the set is taken, the lines after "1 CHAR" reach the tests undecoded; a line with
    // more fragments than can be handed over comes as a copy, and must be decoded all the same.
    const QByteArray file = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n"
                            "1 NAME Ant\xE2onin PLAC x TEMP y /Dvo\xE9rak/\n"
                            "1 BIRT\n2 PLAC Nelahozeves, \xE9"
                            "Cechy\n";
    const Loaded loaded = loadBytes(file);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    // The PLAC and TEMP words inside NAME stay part of the given name and are proper-cased; they
    // are not read as tags.
    QCOMPARE(QString::fromUtf8(loaded.cell(1, 1)), u"DVOŘAK, Antónin Plac X Temp Y "_qs);
    QCOMPARE(QString::fromUtf8(loaded.cell(1, 4)), u"Nelahozeves, Čechy"_qs);
}

namespace {

// A file of exactly `size` bytes whose lines end in `eol`, but for the lines whose end falls on
// one of `pairsAt`: those end in CR LF, with the CR the last byte before the offset.
QByteArray fileWithPairsAt(std::size_t size, const QByteArray& eol,
                           const std::vector<std::size_t>& pairsAt)
{
    // A header declaring UTF-8, in the line ends the row chose.
    QByteArray file = "0 HEAD" + eol + "1 CHAR UTF-8" + eol;
    int n = 0;
    // Each call writes one numbered individual of four lines.
    const auto record = [&] {
        ++n;
        return "0 @I" + QByteArray::number(n) + "@ INDI" + eol + "1 NAME Jan " +
               QByteArray::number(n) + " /Nov\xC3\xA1k/" + eol + "1 BIRT" + eol +
               "2 DATE 1 JAN 1900" + eol;
    };
    // A note that ends its line with CR LF where it must; "1 NOTE " and the pair take nine bytes.
    const auto noteEndingAt = [&](std::size_t end) {
        // room counts the bytes from the file's end up to and including the offset. With a file of
        // 1000 bytes and an offset of 1100, room is 101: "1 NOTE ", 92 x's, the CR at 1099 and the
        // LF at 1100.
        const auto room = static_cast<qsizetype>(end + 1 - static_cast<std::size_t>(file.size()));
        file += "1 NOTE " + QByteArray(room - 9, 'x') + "\r\n";
    };
    for (const std::size_t at : pairsAt) {
        // Records are added while the gap to the offset exceeds 400 bytes. One record is far
        // shorter than that, so the gap left stays well above the nine bytes a note needs.
        while (static_cast<std::size_t>(file.size()) + 400 < at)
            file += record();
        noteEndingAt(at);
    }
    while (static_cast<std::size_t>(file.size()) + 400 < size)
        file += record();
    const QByteArray trailer = eol + "0 TRLR" + eol;
    // "1 NOTE " takes 7 bytes, and the trailer opens with the end of this note's line. The y's
    // fill the rest, so the file comes to exactly size bytes.
    file += "1 NOTE " +
            QByteArray(static_cast<qsizetype>(size) - file.size() - 7 - trailer.size(), 'y') +
            trailer;
    return file;
}

} // namespace

void TestGedcomReader::largeFilesReadAsInMemory_data()
{
    QTest::addColumn<QByteArray>("file");
    // A file is read in pieces, its second half on a thread of its own, and each piece's line
    // ends counted as it comes: a CR LF pair split between two pieces must count all the same.
    const std::size_t size = 3 * kReadPieceBytes + 12'345;
    const std::size_t half = kReadPieceBytes + (size - kReadPieceBytes) / 2;
    const std::vector<std::size_t> pairs = {kReadPieceBytes, half};
    // Every line already ends in CR LF, so the pairs at the piece offsets change nothing but their
    // place.
    QTest::newRow("CR LF") << fileWithPairsAt(size, "\r\n", pairs);
    // One pair makes the whole file's lines end at CR LF.
    QTest::newRow("LF but for pairs split between pieces") << fileWithPairsAt(size, "\n", pairs);
}

void TestGedcomReader::largeFilesReadAsInMemory()
{
    QFETCH(QByteArray, file);
    QCOMPARE(static_cast<std::size_t>(file.size()), 3 * kReadPieceBytes + 12'345);
    // The pair's CR is byte P - 1 and its LF byte P, so the pair straddles the end of the first
    // piece.
    QCOMPARE(file.mid(static_cast<qsizetype>(kReadPieceBytes) - 1, 2), QByteArray("\r\n"));
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"large.ged"_qs);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
    out.close();

    // The same bytes read from disk and from memory must give the same line count, individuals and
    // rows.
    const Loaded fromDisk = loadFile(path);
    const Loaded inMemory = loadBytes(file);
    QCOMPARE(fromDisk.result.outcome, ReadOutcome::Loaded);
    QCOMPARE(fromDisk.result.lastLine, inMemory.result.lastLine);
    QCOMPARE(fromDisk.tables->IndividualCount, inMemory.tables->IndividualCount);
    QVERIFY(fromDisk.tables->IndividualCount > 0);
    for (const int k : {1, fromDisk.tables->IndividualCount / 2, fromDisk.tables->IndividualCount})
        QCOMPARE(fromDisk.row(k), inMemory.row(k));
}

// The test runs without a graphical application.
QTEST_GUILESS_MAIN(TestGedcomReader)
#include "test_gedcom_reader.moc"
