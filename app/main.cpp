#include "shell/listing.h"

#ifdef KINSCOPE_GUI
#include "shell/settings_store.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/splash_screen.h"

#include <QApplication>
#include <QSettings>
#endif

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr char kUsage[] =
    "Usage: kinscope [FILE.ged]\n"
    "       kinscope --list FILE.ged\n"
    "\n"
    "Lists the individuals of a GEDCOM file and looks them up on genealogy web sites.\n"
    "\n"
    "  FILE          open FILE in the main window\n"
    "  --list FILE   write the individual grid of FILE to standard output: one line per row,\n"
    "                the eight columns separated by TAB, UTF-8\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

#ifdef KINSCOPE_GUI
constexpr char kNoWindow[] =
    "kinscope: no display here, so the individual grid is listed instead of shown\n";
#else
constexpr char kNoWindow[] =
    "kinscope: built without windows, so the individual grid is listed instead of shown\n";
#endif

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

// Everything the command line asks for but the window. Returns the exit code, or nothing when
// the window is to start.
std::optional<int> runCommandLine(const QStringList& args)
{
    if (args.contains(u"--help"_qs) || args.contains(u"-h"_qs)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.contains(u"--version"_qs)) {
        std::printf("Kinscope %s\n", KINSCOPE_VERSION);
        return 0;
    }
    if (args.size() == 2 && args[0] == u"--list")
        return kinscope::writeListing(args[1], stdout, stderr);
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(u"--"))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!hasWindow()) {
        std::fputs(kNoWindow, stderr);
        return args.isEmpty() ? 0 : kinscope::writeListing(args[0], stdout, stderr);
    }
    return std::nullopt;
}

#ifdef KINSCOPE_GUI
int runWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Kinscope"_qs);
    QApplication::setApplicationName(u"Kinscope"_qs);
    QApplication::setApplicationVersion(QStringLiteral(KINSCOPE_VERSION));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Kinscope"_qs, u"Kinscope"_qs);
    kinscope::QSettingsStore store(settings);
    QWidget* dialogParent = nullptr;
    kinscope::QtPrompts prompts(dialogParent);
    kinscope::QtFileDialogs files(dialogParent);
    kinscope::QtDesktop desktop;

    auto splash = std::make_unique<kinscope::SplashScreen>();
    splash->show();
    QCoreApplication::processEvents();
    kinscope::MainWindow window({store, prompts, files, desktop});
    dialogParent = &window;
    kinscope::Delay(3);
    splash.reset();
    // The load restores the window's place before it shows, and reads a file named on the
    // command line with its progress window.
    window.load(QCoreApplication::arguments().mid(1).value(0));
    window.show();
    return QApplication::exec();
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    std::optional<int> code;
    {
        QCoreApplication app(argc, argv);
        code = runCommandLine(QCoreApplication::arguments().mid(1));
    }
#ifdef KINSCOPE_GUI
    if (!code)
        code = runWindow(argc, argv);
#endif
    return code.value_or(0);
}
