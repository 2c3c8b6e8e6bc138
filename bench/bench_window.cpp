// Times opening a GEDCOM file in the main window against the headless listing of the same
// file, sorting the grid by Full Name, how long the window goes without a turn of its event
// loop during the load, and the memory the grid adds per row. Usage: see kUsage.

#include "grid/individual_grid.h"
#include "shell/document.h"
#include "shell/listing.h"
#include "shell/settings_store.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_research_prompts.h"
#include "tests/support/fake_services.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kinscope;

namespace {

constexpr char kUsage[] =
    "Usage: bench_window [--runs N] FILE.ged\n"
    "\n"
    "Prints the median time to open FILE in the main window and to list it\n"
    "headless, the time to sort by Full Name, the longest pause of the event\n"
    "loop during the load, and the memory the grid adds per row.\n";

// Takes a copy and sorts it. For an even count it returns the upper middle value. The vector must
// not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Reads VmRSS, in kB, from Linux's /proc/self/status: "VmRSS:   12345 kB" gives 12345 once the
// label is cut. It returns 0 when the file cannot be opened or has no such line.
long residentKb()
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Members are built in declaration order: dir before the settings path, settings before store, and
// every fake before window, which holds them all. Moving window up would hand it members that have
// not been built yet.
struct Window
{
    QTemporaryDir dir;
    QSettings settings{dir.filePath(u"kinscope.ini"_qs), QSettings::IniFormat};
    QSettingsStore store{settings};
    test::FakePrompts prompts;
    test::FakeFiles files;
    test::FakeDesktop desktop;
    test::FakeBrowserFactory browsers;
    test::FakeSecretStore secrets;
    test::FakeDownloader downloader;
    test::FakeResearchPrompts research;
    MainWindow window{Services{store, prompts, files, desktop, browsers, secrets, downloader,
                               research, dir.filePath(u"research.sqlite"_qs)}};

    Window()
    {
        window.resize(1200, 800);
        window.show();
        window.load({});
    }

    // Reads the file as Open does and returns when the window shows it.
    void open(const QString& path)
    {
        // processEvents blocks until events arrive while the load runs. The final call handles
        // what is posted as the load ends.
        Session& session = window.session();
        session.readGedcomFile(path);
        while (session.isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }
};

// Resident memory after a load, in a process of its own: "headless" holds the tables and the
// grid model, "window" adds the main window and its view.
int measureResident(const QString& mode, const QString& path)
{
    // Taken in a fresh child process, so the difference covers only this load.
    const long before = residentKb();
    if (mode == u"window") {
        Window shown;
        shown.open(path);
        std::printf("%ld\n", residentKb() - before);
    } else {
        Document document;
        document.load(path);
        std::printf("%ld\n", residentKb() - before);
    }
    return 0;
}

// Runs this same executable with --resident, so each mode is measured in a process holding nothing
// else. If the child prints nothing, toLong gives 0.
long residentOf(const QString& mode, const QString& path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--resident"_qs, mode, path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char* argv[])
{
    // Falls back to the offscreen platform so the bench runs without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // The child mode is checked before any other parsing.
    if (args.size() == 3 && args[0] == u"--resident")
        return measureResident(args[1], args[2]);
    int runs = 3;
    // --runs is taken only as the first two arguments, followed by exactly one file.
    if (args.size() == 3 && args[0] == u"--runs") {
        runs = std::max(1, args[1].toInt());
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString path = args[0];

    std::vector<double> listing, opening, sorting, sortingDates, pauses;
    // The listing is written to /dev/null so terminal output does not count.
    std::FILE* null = std::fopen("/dev/null", "w");
    // This first listing is not recorded.
    writeListing(path, null, stderr); // through the page cache once
    for (int run = 0; run < runs; ++run) {
        listing.push_back(seconds([&] { writeListing(path, null, stderr); }));
        // Each run opens the file in a new window.
        Window shown;
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        // The timer fires every 5 ms while the loop turns. Each timeout records the gap since the
        // previous one, so a load that blocks the loop for 0.3 s leaves a gap of about 0.3 s.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e9);
            sinceTick.restart();
        });
        tick.start(5);
        sinceTick.start();
        opening.push_back(seconds([&] { shown.open(path); }));
        tick.stop();
        pauses.push_back(longest);
        sorting.push_back(seconds([&] { shown.window.session().toolbarSort(Qt::AscendingOrder); }));
        // A header click on Birth Date, well to the right of the ID # column.
        sortingDates.push_back(seconds([&] { shown.window.session().headerClick(5000, 3); }));
    }
    std::fclose(null);

    const long headless = residentOf(u"headless"_qs, path);
    const long window = residentOf(u"window"_qs, path);
    // A separate window is opened only to count the grid's rows.
    Window probe;
    probe.open(path);
    const int rows = probe.window.session().grid().gridRows();
    // The model's 8 bytes a row is in both processes, so it cancels out of the difference and is
    // added back. Example: 50,000 KB over 1,000,000 rows gives 51.2 + 8 = 59.2 bytes.
    const double perRow = (window - headless) * 1024.0 / rows + sizeof(std::int32_t) * 2;

    std::printf("file                       %s (%d grid rows)\n", qPrintable(path), rows);
    std::printf("headless --list, median    %.3f s\n", median(listing));
    std::printf("open in the window, median %.3f s  (%.2f x the listing; goal <= 1.5)\n",
                median(opening), median(opening) / median(listing));
    std::printf("longest event-loop pause   %.3f s  (median of the runs' longest)\n",
                median(pauses));
    std::printf("sort by Full Name, median  %.3f s  (goal < 1)\n", median(sorting));
    std::printf("sort by Birth Date, median %.3f s  (goal < 1)\n", median(sortingDates));
    std::printf(
        "grid memory per row        %.0f bytes  (window %ld KB - headless %ld KB over the rows,\n"
        "                           plus the model's 8 bytes a row; goal < 100)\n",
        perRow, window, headless);
    return 0;
}
