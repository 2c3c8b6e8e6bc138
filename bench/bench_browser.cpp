// Times what a user feels of the browser window, against pages served on 127.0.0.1: from start
// to a usable main window with no file, and from a double-click on a row to the search's
// request reaching the server, with the browser window open and with it closed (the first
// search of a run, which starts the web engine). Usage: see kUsage.

#include "shell/session.h"
#include "shell/settings_store.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_research_prompts.h"
#include "tests/support/fake_services.h"
#include "tests/support/fixture_server.h"
#include "ui/main_window.h"
#include "web/web_browser_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace kinscope;
using namespace std::chrono_literals;

namespace {

constexpr char kUsage[] = "Usage: bench_browser [--runs N]\n"
                          "\n"
                          "Prints the medians of: start to a usable main window with no file\n"
                          "(and the longest stall of its event loop in the 3 s after), and a\n"
                          "double-click on a row to the search's request at a server on\n"
                          "127.0.0.1, with the browser window open and with it closed.\n";

const QString kFile = QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Lets events run until done() holds or an hour has passed; a bench has no user to serve.
template <typename Done> void runUntil(Done done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(1h, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
}

// The services of a run: settings in a folder of their own, FamilySearch at the server.
struct Run
{
    explicit Run(const test::FixtureServer& server)
    {
        store.setValue(u"Hosts", u"FamilySearch", server.origin().toString());
    }
    QTemporaryDir dir;
    QSettings settings{dir.filePath(u"kinscope.ini"_qs), QSettings::IniFormat};
    QSettingsStore store{settings};
    test::FakePrompts prompts;
    test::FakeFiles files;
    test::FakeDesktop desktop;
    WebBrowserFactory browsers{30s};
    test::FakeSecretStore secrets;
    test::FakeDownloader downloader;
    test::FakeResearchPrompts research = [] {
        test::FakeResearchPrompts agreeing;
        agreeing.unanswered = GuardAnswer::SearchOnce;
        return agreeing;
    }();
    kinscope::Services all()
    {
        return {store,      prompts,  files,
                desktop,    browsers, secrets,
                downloader, research, dir.filePath(u"research.sqlite"_qs)};
    }
};

test::FixtureServer& server()
{
    static test::FixtureServer fixtures;
    fixtures.page(u"/ENG/Login/signon.asp"_qs, "<html><body>Sign on</body></html>");
    fixtures.page(u"/blank"_qs, "<html><body></body></html>");
    return fixtures;
}

// Milliseconds from when double-clicking row 1 starts to the server seeing a request.
double searchMs(Session& session)
{
    bool arrived = false;
    server().onRequest = [&](const QString& target) {
        arrived = arrived || target.startsWith(u"/search/"_qs);
    };
    QElapsedTimer clock;
    clock.start();
    session.search().doubleClick(1, {});
    runUntil([&] { return arrived; });
    const double ms = clock.nsecsElapsed() / 1e6;
    server().onRequest = nullptr;
    return ms;
}

void openFile(Session& session)
{
    session.openFile(kFile);
    runUntil([&] { return !session.isLoading(); });
}

// In a process of its own: the first search of a run, with no browser window yet.
int firstSearch()
{
    {
        Run services(server());
        Session session(services.all());
        openFile(session);
        std::printf("%.3f\n", searchMs(session));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// In a process of its own: the main window made, loaded and shown, to its first paint; and the
// longest stall of the event loop in the 3 s after that.
// Notes when a window is first exposed: it paints there and then.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWindow* window, const QElapsedTimer& clock) : m_clock(clock)
    {
        window->installEventFilter(this);
    }
    double at = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (at == 0 && event->type() == QEvent::Expose && window && window->isExposed())
            at = m_clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

void measureStart(const QElapsedTimer& sinceStart)
{
    Run services(server());
    MainWindow window(services.all());
    // The splash screen shows while the window is made; load and show follow its end
    const double made = sinceStart.nsecsElapsed() / 1e6;
    window.load({});
    window.winId();
    ExposeWatch exposed(window.windowHandle(), sinceStart);
    // The longest the event loop goes without a turn from the window's appearance on
    double lastTick = 0;
    double longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = sinceStart.nsecsElapsed() / 1e6;
        if (exposed.at > 0)
            longest = std::max(longest, now - std::max(lastTick, exposed.at));
        lastTick = now;
    });
    tick.start(5);
    window.show();
    QElapsedTimer watch;
    watch.start();
    runUntil([&] { return exposed.at > 0 && watch.elapsed() >= 3000; });
    std::printf("%.3f %.3f %.3f\n", exposed.at, longest, exposed.at - made);
    window.close();
}

int startUp(const QElapsedTimer& sinceStart)
{
    measureStart(sinceStart);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

std::vector<QList<double>> inChildren(const QString& mode, int runs)
{
    std::vector<QList<double>> figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {mode});
        child.waitForFinished(-1);
        QList<double> values;
        for (const QByteArray& item : child.readAllStandardOutput().simplified().split(' '))
            values << item.toDouble();
        figures.push_back(values);
    }
    return figures;
}

std::vector<double> column(const std::vector<QList<double>>& figures, int index)
{
    std::vector<double> values;
    values.reserve(figures.size());
    for (const QList<double>& row : figures)
        values.push_back(row.value(index));
    return values;
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", quietChromiumFlags() + " --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{u"--first-search"_qs})
        return firstSearch();
    if (args == QStringList{u"--start"_qs})
        return startUp(sinceStart);
    int runs = 5;
    if (args.size() == 2 && args[0] == u"--runs") {
        runs = std::max(1, args[1].toInt());
        args = args.mid(2);
    }
    if (!args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const auto starts = inChildren(u"--start"_qs, runs);
    const auto first = inChildren(u"--first-search"_qs, runs);

    std::vector<double> open;
    {
        Run services(server());
        Session session(services.all());
        openFile(session);
        Browser& browser = session.web().browser();
        browser.openWindow().navigate(server().address(u"/blank"_qs));
        runUntil([&] { return !browser.pageLoading(); });
        for (int run = 0; run < runs * 4; ++run) {
            open.push_back(searchMs(session));
            runUntil([&] { return !browser.pageLoading(); });
        }
    }
    // The closed window goes, and its page with it, before the web engine ends
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::printf("start to a usable main window, median   %7.1f ms  (goal: as the splash ends)\n",
                median(column(starts, 0)));
    std::printf("  of which after the splash (load, show)  %7.1f ms\n", median(column(starts, 2)));
    std::printf("  longest event-loop stall after it (the web engine's start) %5.1f ms\n",
                median(column(starts, 1)));
    std::printf("double-click to request, window open     %7.1f ms  (goal < 50)\n", median(open));
    std::printf("double-click to request, first of a run  %7.1f ms  (goal < 1500)\n",
                median(column(first, 0)));
    return 0;
}
