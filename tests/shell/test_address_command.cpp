#include "shell/listing.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <memory>

class TestAddressCommand : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
};

void TestAddressCommand::addresses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString couple = QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged");
    QTest::newRow("an individual") << couple << u"1"_qs << 0 << QString();
    QTest::newRow("the trailing row")
        << couple << u"3"_qs << 2 << u"No individual with ID # 3 in "_qs + couple;
    QTest::newRow("not a number") << couple << u"I1"_qs << 2
                                  << u"No individual with ID # I1 in "_qs + couple;
    const QString missing = QStringLiteral(KINSCOPE_TEST_FILES "/missing.ged");
    QTest::newRow("unreadable file")
        << missing << u"1"_qs << 1 << u"Error opening file: "_qs + missing;
}

namespace {

QByteArray contents(std::FILE* file)
{
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(read));
    return bytes;
}

} // namespace

// The lines themselves are the address listing's; here they must come out as they are.
void TestAddressCommand::addresses()
{
    QFETCH(QString, file);
    QFETCH(QString, id);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    QCOMPARE(kinscope::writeAddresses(file, id, out.get(), err.get()), exitCode);
    QCOMPARE(contents(err.get()), message.isEmpty() ? QByteArray() : (message + u'\n').toUtf8());
    QByteArray expected;
    if (exitCode == 0) {
        QFile golden(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple_1.addresses"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        expected = golden.readAll();
    }
    QCOMPARE(contents(out.get()), expected);
}

QTEST_GUILESS_MAIN(TestAddressCommand)
#include "test_address_command.moc"
