#include "data/native_path.h"
#include "research/research_store.h"
#include "shell/current_sites.h"
#include "shell/listing.h"

#ifdef KINSCOPE_GUI
#include "shell/network_downloader.h"
#include "shell/qt_ownership.h"
#include "shell/settings_store.h"
#include "shell/web_hosts.h"
#include "ui/keychain_secret_store.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/research_prompts.h"
#include "ui/splash_screen.h"
#include "web/web_browser_window.h"

#include <QApplication>
#include <QSettings>
#endif

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr char kUsage[] =
    "Usage: kinscope [--] [FILE.ged]\n"
    "       kinscope --list FILE.ged\n"
    "       kinscope --addresses [--current] FILE.ged ID\n"
    "       kinscope --research FILE.ged\n"
    "\n"
    "Lists the individuals of a GEDCOM file and looks them up on genealogy web sites.\n"
    "\n"
    "  FILE          open FILE in the main window\n"
    "  --list FILE   write the individual grid of FILE to standard output: one line per row,\n"
    "                the eight columns separated by TAB, UTF-8\n"
    "  --addresses FILE ID\n"
    "                write every search address for the individual whose ID # is ID:\n"
    "                one line per resource code and search kind, then the general searches,\n"
    "                code, kind and address separated by TAB, UTF-8; the addresses as\n"
    "                designed, or with --current those of today's sites, which the file\n"
    "                current-sites.txt of the configuration folder may amend\n"
    "  --research FILE\n"
    "                write the research log of FILE: one line per search run for one of its\n"
    "                people, with the outcome and note of the search's resource, the columns\n"
    "                separated by TAB, UTF-8, escaped as --list escapes them\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "  --            what follows is a file name, even if it starts with a dash\n";

#ifdef KINSCOPE_GUI
constexpr char kNoWindow[] =
    "kinscope: no display here, so the individual grid is listed instead of shown\n";
#else
constexpr char kNoWindow[] =
    "kinscope: built without windows, so the individual grid is listed instead of shown\n";
#endif

// A standard descriptor that the caller closed would be the number of the next file the program
// opens, which is an event descriptor of Qt's: the output would go into it, and its errors
// would make no sense. Each closed one is taken by /dev/null, read-only, so that reading gives
// nothing and writing fails, as on a closed descriptor.
void holdStandardDescriptors()
{
#ifdef Q_OS_UNIX
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // open() takes the lowest free number, which is fd: the ones below are open.
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            static_cast<void>(::open("/dev/null", O_RDONLY));
    }
#endif
}

bool hasWindow()
{
#if !defined(KINSCOPE_GUI)
    return false;
#elif defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

#ifdef KINSCOPE_GUI
constexpr char kRootWithSandbox[] =
    "kinscope: cannot open the window as root: the web engine's sandbox, which keeps web pages\n"
    "apart from your files, does not run as root. Start Kinscope as an ordinary user. If you\n"
    "must run it as root, set QTWEBENGINE_DISABLE_SANDBOX=1, knowing that the pages then run\n"
    "without that protection.\n";

// The web engine ends the program after a few seconds, saying only that it will not run as
// root without --no-sandbox; saying why at once, and what to do, is kinder.
bool sandboxRefusesRoot()
{
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        return false;
#else
    return false;
#endif
    const bool disabled = !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") &&
                          qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") != u"0";
    return !disabled &&
           !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox");
}
#endif

// The arguments as the system gave them: a file name is bytes, which need not be UTF-8.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << kinscope::pathFromNative(argv[i]);
    return args;
}

struct CommandLine
{
    enum class Mode
    {
        Window,
        List,
        Research,
        Addresses,
        CurrentAddresses,
        Help,
        Version,
        Wrong,
    };
    Mode mode = Mode::Window;
    QString path; // the file to open or list; empty when none
    QString id;   // the ID # whose addresses are written
};

CommandLine parse(const QStringList& args)
{
    using Mode = CommandLine::Mode;
    if (args.size() == 2 && args[0] == u"--list")
        return {Mode::List, args[1]}; // a path, whatever it looks like
    if (args.size() == 2 && args[0] == u"--research")
        return {Mode::Research, args[1]};
    if (args.size() == 3 && args[0] == u"--addresses")
        return {Mode::Addresses, args[1], args[2]};
    if (args.size() == 4 && args[0] == u"--addresses" && args[1] == u"--current")
        return {Mode::CurrentAddresses, args[2], args[3]};
    if (args.size() == 2 && args[0] == u"--")
        return {Mode::Window, args[1]};
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h"))
        return {Mode::Help, {}};
    if (args.size() == 1 && args[0] == u"--version")
        return {Mode::Version, {}};
    if (args.isEmpty())
        return {};
    // A name with blanks that reached us in pieces, as from "kinscope My Family.ged".
    if (std::none_of(args.begin(), args.end(),
                     [](const QString& arg) { return arg.startsWith(u'-'); }))
        return {Mode::Window, args.join(u' ')};
    return {Mode::Wrong, {}};
}

// Everything the command line asks for but the window. Returns the exit code, or nothing when
// the window is to start.
std::optional<int> runCommandLine(const CommandLine& command)
{
    using Mode = CommandLine::Mode;
    switch (command.mode) {
    case Mode::Help:
        return kinscope::finishOutput(std::fputs(kUsage, stdout) >= 0, stdout, stderr);
    case Mode::Version:
        return kinscope::finishOutput(std::printf("Kinscope %s\n", KINSCOPE_VERSION) > 0, stdout,
                                      stderr);
    case Mode::List:
        return kinscope::writeListing(command.path, stdout, stderr);
    case Mode::Research:
        return kinscope::writeResearch(command.path, kinscope::ResearchStore::defaultPath(), stdout,
                                       stderr);
    case Mode::Addresses:
        return kinscope::writeAddresses(command.path, command.id, stdout, stderr);
    case Mode::CurrentAddresses:
        return kinscope::writeCurrentAddresses(command.path, command.id,
                                               kinscope::defaultCurrentSitesPath(), stdout, stderr);
    case Mode::Wrong:
        std::fputs(kUsage, stderr);
        return 2;
    case Mode::Window:
        break;
    }
    if (!hasWindow()) {
        std::fputs(kNoWindow, stderr);
        return command.path.isEmpty() ? 0 : kinscope::writeListing(command.path, stdout, stderr);
    }
#ifdef KINSCOPE_GUI
    if (sandboxRefusesRoot()) {
        std::fputs(kRootWithSandbox, stderr);
        return 1;
    }
#endif
    return std::nullopt;
}

#ifdef KINSCOPE_GUI
int runWindow(int argc, char* argv[], const QString& path)
{
    // The web engine shares its drawing contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Kinscope"_qs);
    QApplication::setApplicationName(u"Kinscope"_qs);
    QApplication::setApplicationVersion(QStringLiteral(KINSCOPE_VERSION));
    // Ties the windows to the menu entry, whose icon and name the desktop then shows for them.
    QGuiApplication::setDesktopFileName(u"org.kinscope.Kinscope"_qs);
    QApplication::setWindowIcon(kinscope::applicationIcon());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Kinscope"_qs, u"Kinscope"_qs);
    kinscope::QSettingsStore store(settings);
    kinscope::QtPrompts prompts;
    kinscope::QtFileDialogs files;
    kinscope::QtDesktop desktop;
    kinscope::WebBrowserFactory browsers(kinscope::pageWaitLimit(store));
    kinscope::KeychainSecretStore secrets(u"Kinscope"_qs);
    // The version file is one short line; anything much larger is not it.
    kinscope::NetworkDownloader downloader(kinscope::pageWaitLimit(store), 4096);
    kinscope::QtResearchPrompts research;

    // The main window is made once the splash screen is on screen, and shown as it closes;
    // the web engine starts after that, beside the main window.
    auto* splash = kinscope::makeChild<kinscope::SplashScreen>(); // deleted on close
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setAttribute(Qt::WA_QuitOnClose, false);
    std::unique_ptr<kinscope::MainWindow> window;
    const auto makeWindow = [&] {
        if (window)
            return;
        window = std::make_unique<kinscope::MainWindow>(
            kinscope::Services{store, prompts, files, desktop, browsers, secrets, downloader,
                               research, kinscope::ResearchStore::defaultPath()});
        prompts.setParentWindow(window.get());
        research.setParentWindow(window.get());
        files.setParentWindow(window.get());
        desktop.setParentWindow(window.get());
    };
    QObject::connect(splash, &kinscope::SplashScreen::painted, &app, makeWindow,
                     Qt::QueuedConnection);
    QObject::connect(splash, &kinscope::SplashScreen::finished, &app, [&] {
        makeWindow();
        // The load restores the window's place before it shows, and reads a file named on the
        // command line with its progress window.
        window->load(path);
        window->show();
    });
    splash->show();
    splash->closeAfter(std::chrono::seconds(3));
    return QApplication::exec();
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    holdStandardDescriptors();
    const CommandLine command = parse(argumentsOf(argc, argv));
    std::optional<int> code;
    {
        QCoreApplication app(argc, argv);
        // The window's names, so that the command line finds the same configuration folder.
        QCoreApplication::setOrganizationName(u"Kinscope"_qs);
        QCoreApplication::setApplicationName(u"Kinscope"_qs);
        code = runCommandLine(command);
    }
#ifdef KINSCOPE_GUI
    if (!code)
        code = runWindow(argc, argv, command.path);
#endif
    return code.value_or(0);
}
