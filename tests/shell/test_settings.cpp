/*
 * Checks how window and grid settings are read from and written to an INI file. Each test builds a
 * fresh IniStore over its own temporary directory. The data-driven slots (the _data functions) put
 * one stored text under a key and check the value the reader returns, including the default it
 * falls back to when the text cannot be used. The round-trip tests save through the store, check
 * the exact text written, and load it back.
 */
#include "shell/grid_settings.h"
#include "shell/settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <limits>
#include <memory>
#include <optional>

using namespace kinscope;

namespace {

// A store on an INI file of its own, never the user's settings.
class IniStore
{
public:
    // Starts from the given file text, as a user might have edited it.
    explicit IniStore(const QByteArray& iniText = {})
    {
        // Text is written only when some is given, so a default-constructed IniStore starts with
        // no file at all, and every reader sees missing keys.
        QFile file(path());
        if (!iniText.isEmpty() && file.open(QIODevice::WriteOnly))
            file.write(iniText);
        file.close();
        // QSettings is created only after the seed text is on disk, so it reads that text when it
        // opens the file.
        m_settings = std::make_unique<QSettings>(path(), QSettings::IniFormat);
        // The store is given the QSettings object, so m_settings must outlive m_store; members are
        // destroyed in reverse order, so m_store goes first.
        m_store = std::make_unique<QSettingsStore>(*m_settings);
    }

    // Writes through this store and reads through raw() share one QSettings, so a test sees its
    // own writes at once.
    SettingsStore& store() { return *m_store; }
    // The raw text stored under "section/key".
    QString raw(const QString& path) const { return m_settings->value(path).toString(); }

private:
    // The file name is fixed; each IniStore still gets its own file because every one has its own
    // temporary directory.
    QString path() const { return m_dir.filePath(u"Kinscope.ini"_qs); }

    // Declared first so it is destroyed last, after the QSettings that writes into a file inside
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QSettingsStore> m_store;
};

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void windowDefaults();
    void storedSingle_data();
    void storedSingle();
    void storedWholeNumber_data();
    void storedWholeNumber();
    void windowRoundTrip();
    void handEditedFile();
    void gridFirstStart();
    void gridColumnWidth_data();
    void gridColumnWidth();
    void gridTextSize_data();
    void gridTextSize();
    void gridSaveWritesDecimalText();
};

void TestSettings::windowDefaults()
{
    IniStore ini;
    const MainWindowSettings window = loadMainWindowSettings(ini.store());
    // With no file, each field takes its default: 1000 for both position fields, 6500 for both
    // size fields, and a split of 2.
    QCOMPARE(window.left, 1000.0f);
    QCOMPARE(window.top, 1000.0f);
    QCOMPARE(window.width, 6500.0f);
    QCOMPARE(window.height, 6500.0f);
    QCOMPARE(window.screenSplit, 2);
}

void TestSettings::storedSingle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<float>("expected");
    QTest::newRow("whole") << u"1200"_qs << 1200.0f;
    QTest::newRow("fraction") << u"1000.5"_qs << 1000.5f;
    QTest::newRow("left of the primary screen") << u"-2880"_qs << -2880.0f;
    // Blanks around the number are accepted, but the rows below expect any other extra character,
    // or a comma used as the decimal mark, to reject the whole text and give the default 1000, not
    // a partial number.
    QTest::newRow("blanks around") << u" 750 "_qs << 750.0f;
    QTest::newRow("empty") << QString() << 1000.0f;
    QTest::newRow("garbage") << u"left"_qs << 1000.0f;
    QTest::newRow("trailing garbage") << u"1200px"_qs << 1000.0f;
    QTest::newRow("decimal comma") << u"1000,5"_qs << 1000.0f;
    // 1e39 is a valid double but exceeds the largest float (about 3.4e38), so it must count as
    // unusable rather than become infinity.
    QTest::newRow("beyond single precision") << u"1e39"_qs << 1000.0f;
    QTest::newRow("not finite") << u"inf"_qs << 1000.0f;
}

void TestSettings::storedSingle()
{
    QFETCH(QString, stored);
    QFETCH(float, expected);
    IniStore ini;
    // The value is written under section Settings, key MainLeft, and read back through
    // Setting::MainLeft, which ties that enum value to the key's name.
    ini.store().setValue(u"Settings", u"MainLeft", stored);
    QCOMPARE(readSingle(ini.store(), Setting::MainLeft), expected);
}

void TestSettings::storedWholeNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("no split") << u"0"_qs << 0;
    // Unknown split values are kept as stored, not mapped back to the default.
    QTest::newRow("unknown split kept") << u"7"_qs << 7;
    // Fractions round half to even: 2.5 goes down to 2, 1.5 goes up to 2, and 0.49 gives 0.
    QTest::newRow("half to even, down") << u"2.5"_qs << 2;
    QTest::newRow("half to even, up") << u"1.5"_qs << 2;
    QTest::newRow("below half") << u"0.49"_qs << 0;
    // 1e12 is outside int's range; the reader must clamp it to the maximum int rather than wrap or
    // fall back to the default.
    QTest::newRow("huge clamps") << u"1e12"_qs << std::numeric_limits<int>::max();
    QTest::newRow("garbage") << u"vertical"_qs << 2;
}

void TestSettings::storedWholeNumber()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    IniStore ini;
    ini.store().setValue(u"Settings", u"ScreenSplit", stored);
    QCOMPARE(readWholeNumber(ini.store(), Setting::ScreenSplit), expected);
}

void TestSettings::windowRoundTrip()
{
    IniStore ini;
    // 1234.6 has no exact single-precision value: its text must still be the short one.
    saveMainWindowSettings(ini.store(), {1234.6f, -15.0f, 1.0e7f, 6500.25f, 0});
    QCOMPARE(ini.raw(u"Settings/MainLeft"_qs), u"1234.6"_qs);
    QCOMPARE(ini.raw(u"Settings/MainTop"_qs), u"-15"_qs);
    // 1.0e7 is expected to be written in fixed notation, not as 1e+07.
    QCOMPARE(ini.raw(u"Settings/MainWidth"_qs), u"10000000"_qs);
    QCOMPARE(ini.raw(u"Settings/MainHeight"_qs), u"6500.25"_qs);
    QCOMPARE(ini.raw(u"Settings/ScreenSplit"_qs), u"0"_qs);

    // Loading the text written above must give back the same floats bit for bit, so a save
    // followed by a load loses nothing.
    const MainWindowSettings window = loadMainWindowSettings(ini.store());
    QCOMPARE(window.left, 1234.6f);
    QCOMPARE(window.top, -15.0f);
    QCOMPARE(window.width, 1.0e7f);
    QCOMPARE(window.height, 6500.25f);
    QCOMPARE(window.screenSplit, 0);
}

void TestSettings::handEditedFile()
{
    // An unquoted comma makes QSettings read a list; an unknown section is left alone.
    IniStore ini("[Settings]\nMainLeft=1,5\nMainTop=@Invalid()\nMainWidth=\"7000\"\n"
                 "[MRUFiles]\n0=/home/ann/Smith, Jones.ged\n[Other]\nx=1\n");
    // MainLeft is read as a list and MainTop as an invalid value, so both fall back to 1000; the
    // quoted "7000" is accepted.
    const MainWindowSettings window = loadMainWindowSettings(ini.store());
    QCOMPARE(window.left, 1000.0f);
    QCOMPARE(window.top, 1000.0f);
    QCOMPARE(window.width, 7000.0f);
    // The recent-file path holds an unquoted comma too, yet the text reader must return it whole,
    // comma included.
    QCOMPARE(readText(ini.store(), familyMember(Setting::RecentFile, u"0")),
             u"/home/ann/Smith, Jones.ged"_qs);
}

void TestSettings::gridFirstStart()
{
    IniStore ini;
    const GridSettings grid = loadGridSettings(ini.store(), 28800);
    // These are the column defaults; the screen width of 28800 is wide enough that none of them is
    // capped.
    QCOMPARE(grid.columnWidths, (std::array<int, 8>{500, 2500, 450, 1200, 3000, 2500, 1400, 3000}));
    QCOMPARE(grid.textSize, 11);
    // Size 11 maps to row height 285; the gridTextSize rows pin the other sizes.
    QCOMPARE(rowHeightForTextSize(grid.textSize), std::optional<int>(285));
}

void TestSettings::gridColumnWidth_data()
{
    QTest::addColumn<QString>("stored"); // for column 4, default 3000
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QString() << 3000;
    // Zero, negative and unparseable widths all fall back to column 4's default of 3000.
    QTest::newRow("zero") << u"0"_qs << 3000;
    QTest::newRow("negative") << u"-300"_qs << 3000;
    QTest::newRow("dragged narrower") << u"15"_qs << 15;
    QTest::newRow("dragged wider") << u"4200"_qs << 4200;
    QTest::newRow("fraction") << u"4200.5"_qs << 4200;
    // 40000 is capped at the screen width passed to loadGridSettings, which is 19200 here.
    QTest::newRow("wider than the screen") << u"40000"_qs << 19200;
    QTest::newRow("garbage") << u"wide"_qs << 3000;
}

void TestSettings::gridColumnWidth()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    IniStore ini;
    // A null row writes nothing, so the missing case differs from the rows that store text.
    if (!stored.isNull())
        ini.store().setValue(u"GridSettings", u"4", stored);
    const GridSettings grid = loadGridSettings(ini.store(), 19200);
    QCOMPARE(grid.columnWidths[4], expected);
    // The neighbouring columns keep their defaults, which shows that key "4" affects only column
    // 4.
    QCOMPARE(grid.columnWidths[3], 1200);
    QCOMPARE(grid.columnWidths[5], 2500);
}

void TestSettings::gridTextSize_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("rowHeight"); // 0: the size has no menu item
    // 11.25 rounds to 11, which gives row height 285.
    QTest::newRow("the grid font's own size") << u"11.25"_qs << 11 << 285;
    QTest::newRow("half to even, down") << u"12.5"_qs << 12 << 315;
    QTest::newRow("half to even, up") << u"13.5"_qs << 14 << 345;
    QTest::newRow("smallest") << u"9"_qs << 9 << 255;
    // Sizes 8 and 15 are kept as the text size, but rowHeightForTextSize returns no value for
    // them.
    QTest::newRow("below the menu") << u"8"_qs << 8 << 0;
    QTest::newRow("above the menu") << u"15"_qs << 15 << 0;
    // Unparseable text falls back to size 11.
    QTest::newRow("garbage") << u"large"_qs << 11 << 285;
}

void TestSettings::gridTextSize()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(int, rowHeight);
    IniStore ini;
    ini.store().setValue(u"GridSettings", u"FontSize", stored);
    const GridSettings grid = loadGridSettings(ini.store(), 28800);
    QCOMPARE(grid.textSize, expected);
    QCOMPARE(rowHeightForTextSize(grid.textSize).value_or(0), rowHeight);
}

void TestSettings::gridSaveWritesDecimalText()
{
    IniStore ini;
    const std::array<int, 8> widths{600, 2400, 450, 1300, 0, 2500, 1400, 9000};
    // The font size is passed as a double and written as "11.25", while the load below rounds it
    // to 11.
    saveGridSettings(ini.store(), widths, 11.25);
    QCOMPARE(ini.raw(u"GridSettings/0"_qs), u"600"_qs);
    QCOMPARE(ini.raw(u"GridSettings/7"_qs), u"9000"_qs);
    QCOMPARE(ini.raw(u"GridSettings/FontSize"_qs), u"11.25"_qs);

    const GridSettings grid = loadGridSettings(ini.store(), 28800);
    // Column 4 was saved as "0" but loads as its default 3000; 9000 is kept because it is below
    // 28800.
    QCOMPARE(grid.columnWidths, (std::array<int, 8>{600, 2400, 450, 1300, 3000, 2500, 1400, 9000}));
    QCOMPARE(grid.textSize, 11);

    saveGridSettings(ini.store(), widths, 12.0);
    // A whole size is written as "12", with no trailing ".0".
    QCOMPARE(ini.raw(u"GridSettings/FontSize"_qs), u"12"_qs);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI application is created.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
