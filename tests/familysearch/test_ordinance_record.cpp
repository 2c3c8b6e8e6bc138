/*
 * Checks readOrdinanceRecord, which reads the plain text of a rendered ordinance record page into
 * an OrdinancePageRecord. Whole pages and small hand-made fragments go in, and fields() flattens
 * the filled fields to "Name=value" strings for comparison. The rows show three things. Without
 * the "Ordinance Record" line nothing is read. The result is true only when some ordinance line
 * carries a value. Other fields are still filled when it is false. A last test checks that the
 * optional busy callback runs only for an accepted page.
 */
#include "familysearch/ordinance_record.h"

#include <QTest>

using namespace kinscope;

namespace {

// Joins with CRLF, the line break the rows are built around, and adds none after the last line.
QString page(const QStringList& lines)
{
    return lines.join(u"\r\n"_qs);
}

// The worked example: an ordinance record page as the browser renders it.
const QStringList kRecordPage = {
    u"FamilySearch"_qs,
    u"Ordinance Record"_qs,
    {},
    {},
    {},
    {},
    u"JOHN ASHDOWN Family Group Record"_qs,
    u"Sex: M"_qs,
    u"Birth: 4 JUL 1850  Boston, Suffolk, Massachusetts"_qs,
    u"Christening:"_qs,
    u"Death: 2 FEB 1920   Salem, Essex, Massachusetts "_qs,
    u"Father: WILLIAM ASHDOWN Family"_qs,
    u"Mother: SARAH PIKE Family"_qs,
    u" Spouse: MARY COLE Family"_qs,
    u"Marriage: 12 MAY 1875  Salem, Essex, Massachusetts"_qs,
    u"Baptism: 12 MAR 1994  SLAKE"_qs,
    u"Endowment: 5 APR 1994  SLAKE"_qs,
    u"Sealing to Parents: 20 MAY 1994  PROVO"_qs,
    u"Sealing to Spouse: 3 JUN 1990  SLAKE"_qs,
    u"Printed from FamilySearch"_qs,
};

// Every non-empty field as "Name=value".
QStringList fields(const OrdinancePageRecord& r)
{
    // This table's order, not the page's, fixes the order of fields(), so expected lists follow
    // it: Burial comes before Baptism whatever the text says.
    const std::pair<const char16_t*, const Text*> all[] = {
        {u"PersonName", &r.PersonName},
        {u"FatherName", &r.FatherName},
        {u"MotherName", &r.MotherName},
        {u"SpouseName", &r.SpouseName},
        {u"BirthDate", &r.BirthDate},
        {u"BirthPlace", &r.BirthPlace},
        {u"ChristeningDate", &r.ChristeningDate},
        {u"ChristeningPlace", &r.ChristeningPlace},
        {u"MarriageDate", &r.MarriageDate},
        {u"MarriagePlace", &r.MarriagePlace},
        {u"DeathDate", &r.DeathDate},
        {u"DeathPlace", &r.DeathPlace},
        {u"BurialDate", &r.BurialDate},
        {u"BurialPlace", &r.BurialPlace},
        {u"BaptismDate", &r.BaptismDate},
        {u"BaptismTemple", &r.BaptismTemple},
        {u"EndowmentDate", &r.EndowmentDate},
        {u"EndowmentTemple", &r.EndowmentTemple},
        {u"SealToParentsDate", &r.SealToParentsDate},
        {u"SealToParentsTemple", &r.SealToParentsTemple},
        {u"SealToSpouseDate", &r.SealToSpouseDate},
        {u"SealToSpouseTemple", &r.SealToSpouseTemple},
    };
    QStringList list;
    for (const auto& [name, value] : all) {
        // Empty fields are dropped, so each expected list names only what the reader filled.
        if (!value->empty())
            list << QString::fromUtf16(name) + u'=' + toUnicode(*value);
    }
    return list;
}

} // namespace

class TestOrdinanceRecord : public QObject
{
    Q_OBJECT

private slots:
    void readsThePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("expected");

        // Every hand-made row starts with the title line, since the unlabelled row shows that
        // nothing is read without it.
        const QString head = u"Ordinance Record\r\n"_qs;
        // Upper-case names and months come back with only initial capitals, the trailing "Family"
        // word is dropped, and a place starts after two spaces. The bare "Christening:" line
        // yields no field, and the Death line's trailing space is trimmed.
        QTest::newRow("worked example")
            << page(kRecordPage) << true
            << QStringList{u"PersonName=John Ashdown"_qs,
                           u"FatherName=William Ashdown"_qs,
                           u"MotherName=Sarah Pike"_qs,
                           u"SpouseName=Mary Cole"_qs,
                           u"BirthDate=4 Jul 1850"_qs,
                           u"BirthPlace=Boston, Suffolk, Massachusetts"_qs,
                           u"MarriageDate=12 May 1875"_qs,
                           u"MarriagePlace=Salem, Essex, Massachusetts"_qs,
                           u"DeathDate=2 Feb 1920"_qs,
                           u"DeathPlace=Salem, Essex, Massachusetts"_qs,
                           u"BaptismDate=12 Mar 1994"_qs,
                           u"BaptismTemple=SLAKE"_qs,
                           u"EndowmentDate=5 Apr 1994"_qs,
                           u"EndowmentTemple=SLAKE"_qs,
                           u"SealToParentsDate=20 May 1994"_qs,
                           u"SealToParentsTemple=PROVO"_qs,
                           u"SealToSpouseDate=3 Jun 1990"_qs,
                           u"SealToSpouseTemple=SLAKE"_qs};
        QStringList unlabelled = kRecordPage;
        // Removes the title line: the result is false and no field is filled.
        unlabelled.removeAt(1);
        QTest::newRow("not an ordinance record") << page(unlabelled) << false << QStringList{};
        // Without ordinance lines the result is false, yet the father and birth fields are still
        // read.
        QTest::newRow("no ordinance labels")
            << head + u"Father: WILLIAM ASHDOWN Family\r\nBirth: 4 JUL 1850  Boston"_qs << false
            << QStringList{u"FatherName=William Ashdown"_qs, u"BirthDate=4 Jul 1850"_qs,
                           u"BirthPlace=Boston"_qs};
        // Ordinance labels with nothing after them count as no ordinance.
        QTest::newRow("empty ordinance dates")
            << head + u"Baptism: \r\nEndowment: \r\nSealing to Parents: \r\n"
                      u"Sealing to Spouse: "_qs
            << false << QStringList{};
        // The date is read and the temple stays empty when the line ends right after the two
        // spaces.
        QTest::newRow("two spaces then the line break")
            << head + u"Baptism: 12 MAR 1994  \r\nEndowment: 5 APR 1994  SLAKE"_qs << true
            << QStringList{u"BaptismDate=12 Mar 1994"_qs, u"EndowmentDate=5 Apr 1994"_qs,
                           u"EndowmentTemple=SLAKE"_qs};
        // With no two spaces the date runs to the line break. "Endowment:" followed by three
        // spaces gives an empty date and the temple alone.
        QTest::newRow("short date stops at the line break")
            << head + u"Baptism: INFANT\r\nEndowment:   SLAKE"_qs << true
            << QStringList{u"BaptismDate=Infant"_qs, u"EndowmentTemple=SLAKE"_qs};
        // A temple is cut to five characters: SLAKEWOOD gives SLAKE.
        QTest::newRow("temple of five characters")
            << head + u"Sealing to Spouse: 3 JUN 1990  SLAKEWOOD"_qs << true
            << QStringList{u"SealToSpouseDate=3 Jun 1990"_qs, u"SealToSpouseTemple=SLAKE"_qs};
        // Windows and cuts count characters: one beyond the BMP is two UTF-16 units.
        QTest::newRow("window ends after a character beyond the BMP")
            << head + u"Baptism: 12 MAR 1994  ABCD𐐔XYZ"_qs << true
            << QStringList{u"BaptismDate=12 Mar 1994"_qs, u"BaptismTemple=ABCD𐐔"_qs};
        // SLAK plus one supplementary character is five characters but six UTF-16 units, and the
        // cut keeps the whole surrogate pair.
        QTest::newRow("temple cut after a character beyond the BMP")
            << head + u"Sealing to Spouse: 3 JUN 1990  SLAK𐐔WOOD"_qs << true
            << QStringList{u"SealToSpouseDate=3 Jun 1990"_qs, u"SealToSpouseTemple=SLAK𐐔"_qs};
        // Without two spaces the whole rest, leading space included, stays the date with its case
        // unchanged, and no place is set.
        QTest::newRow("event without two spaces")
            << head + u"Birth: ABT 1850 Boston\r\nBaptism: 1994"_qs << true
            << QStringList{u"BirthDate= ABT 1850 Boston"_qs, u"BaptismDate=1994"_qs};
        // Spaces on both sides of a name are trimmed, and the name ends at the line break.
        QTest::newRow("name ends at the line break")
            << head + u"Mother:  SARAH PIKE \r\nBaptism: 1994"_qs << true
            << QStringList{u"MotherName=Sarah Pike"_qs, u"BaptismDate=1994"_qs};
        // An event on the final line, with no break after it, is still read.
        QTest::newRow("event on the last line")
            << head + u"Baptism: 1994\r\nBurial: 1 MAR 1920  Salem"_qs << true
            << QStringList{u"BurialDate=1 Mar 1920"_qs, u"BurialPlace=Salem"_qs,
                           u"BaptismDate=1994"_qs};
        // Labels are matched by exact case, so "birth:" is skipped, and only the first "Birth:"
        // counts.
        QTest::newRow("first label counts, matched exactly")
            << head + u"birth: 1 JAN 1800  Nowhere\r\nBirth: 4 JUL 1850  Boston\r\n"
                      u"Birth: 5 AUG 1851  Elsewhere\r\nBaptism: 1994"_qs
            << true
            << QStringList{u"BirthDate=4 Jul 1850"_qs, u"BirthPlace=Boston"_qs,
                           u"BaptismDate=1994"_qs};
        // Labels are found mid-line. The place runs to the end of the line, and the Baptism label
        // inside it is still read on its own.
        QTest::newRow("labels anywhere in a line")
            << head + u"Record of Death: 2 FEB 1920  Salem Baptism: 1994"_qs << true
            << QStringList{u"DeathDate=2 Feb 1920"_qs, u"DeathPlace=Salem Baptism: 1994"_qs,
                           u"BaptismDate=1994"_qs};
        // "Spouse:" counts only at the start of a line, here after one space, so the mid-line one
        // stays in the father's name.
        QTest::newRow("spouse only at the start of a line")
            << head + u"Father: JOHN Spouse: ANN\r\n Spouse: MARY COLE\r\nBaptism: 1994"_qs << true
            << QStringList{u"FatherName=John Spouse: Ann"_qs, u"SpouseName=Mary Cole"_qs,
                           u"BaptismDate=1994"_qs};
    }

    void readsThePage()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QStringList, expected);
        OrdinancePageRecord record;
        // Both the return value and the filled fields are checked, because a false result can
        // still leave fields filled.
        QCOMPARE(readOrdinanceRecord(text, record), result);
        QCOMPARE(fields(record), expected);
    }

    // Checks that a rejected text leaves the record and the callback alone, and that an accepted
    // page calls the callback on, then off.
    void busyPointerOnlyForRecords()
    {
        QStringList calls;
        const auto busy = [&](bool on) { calls << (on ? u"busy"_qs : u"normal"_qs); };
        OrdinancePageRecord record;
        // A preset field shows whether a rejected text wrote anything.
        record.PersonName = "untouched";
        // Without the title line the text is rejected.
        QVERIFY(!readOrdinanceRecord(u"Baptism: 12 MAR 1994  SLAKE"_qs, record, busy));
        QCOMPARE(record.PersonName, Text("untouched"));
        QVERIFY(calls.isEmpty());

        QVERIFY(readOrdinanceRecord(page(kRecordPage), record, busy));
        // Exactly one busy call followed by one normal call.
        QCOMPARE(calls, (QStringList{u"busy"_qs, u"normal"_qs}));
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestOrdinanceRecord)
#include "test_ordinance_record.moc"
