#include "familysearch/ordinance_update_file.h"
#include "tests/support/load.h"

#include <QFile>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

namespace {

QByteArray golden(const QString& name)
{
    QFile file(QStringLiteral(KINSCOPE_TEST_FILES "/oup/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The files were written for version 2.2.0; the header names the program's own.
    return file.readAll().replace("2 VERS 2.2.0\r\n", "2 VERS " KINSCOPE_VERSION "\r\n");
}

void setUpdate(GedcomTables& tables, int k, const QStringList& values)
{
    OrdinanceUpdateTable& u = tables.ordinanceUpdates;
    OwnedTextColumn* columns[] = {&u.BaptismDate,      &u.BaptismTemple,     &u.EndowmentDate,
                                  &u.EndowmentTemple,  &u.SealToParentsDate, &u.SealToParentsTemple,
                                  &u.SealToSpouseDate, &u.SealToSpouseTemple};
    for (int slot = 0; slot < 8; ++slot)
        columns[slot]->set(k, fromUnicode(values.value(slot)));
    u.setHasUpdate(k);
}

// Line by line, so that a difference shows where it is.
void compareLines(const QByteArray& actual, const QByteArray& expected)
{
    QCOMPARE(actual.split('\n'), expected.split('\n'));
    QCOMPARE(actual, expected);
}

} // namespace

class TestOrdinanceUpdateFile : public QObject
{
    Q_OBJECT

private slots:
    void noUpdatesAndTheDefaultSubmitter()
    {
        const Loaded file =
            loadBytes(gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"}));
        QCOMPARE(file.tables->SubmitterLineCount, 0);
        const OrdinanceUpdateFile oup = writeOrdinanceUpdateFile(
            *file.tables, {u"no-updates.OUP"_qs, QDateTime(QDate(2027, 1, 5), QTime(0, 0))});
        compareLines(oup.bytes, golden(u"no-updates.OUP"_qs));
        QCOMPARE(oup.individualsUpdated, 0);
        QCOMPARE(oup.marriagesUpdated, 0);
        QCOMPARE(oup.ordinancesUpdated, 0);
    }

    void everyKindOfRecord()
    {
        Loaded file = loadFile(QStringLiteral(KINSCOPE_TEST_FILES "/ordinances.ged"));
        GedcomTables& tables = *file.tables;
        // A man with every ordinance, a temple code beyond Windows-1252 among them
        setUpdate(tables, 1,
                  {u"12 Mar 1994"_qs,
                   u"SLAKE"_qs,
                   {},
                   u"PROVO"_qs,
                   u"20 May 1994"_qs,
                   u"\u0141\u00d3D\u0179"_qs,
                   u"3 Jun 1990"_qs,
                   u"SLAKE"_qs});
        // His wife, christened rather than born, sealed to him
        setUpdate(tables, 2, {{}, {}, {}, {}, {}, {}, {}, u"SLAKE"_qs});
        // Neither man nor woman: the spouse stands as husband and as wife
        setUpdate(tables, 5, {{}, {}, {}, {}, {}, {}, u"Completed"_qs});
        // Taken over and given back: written with nothing to update
        setUpdate(tables, 6, {});
        // Sealed to a spouse without a spouse family: no family record to give it to
        setUpdate(tables, 7, {{}, {}, {}, {}, {}, {}, u"1 Jan 2000"_qs});
        const OrdinanceUpdateFile oup = writeOrdinanceUpdateFile(
            tables, {u"ordinances.OUP"_qs, QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))});
        compareLines(oup.bytes, golden(u"updates.OUP"_qs));
        QCOMPARE(oup.individualsUpdated, 5);
        QCOMPARE(oup.marriagesUpdated, 3);
        QCOMPARE(oup.ordinancesUpdated, 6);
    }
};

QTEST_GUILESS_MAIN(TestOrdinanceUpdateFile)
#include "test_ordinance_update_file.moc"
