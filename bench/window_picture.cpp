// Pictures the main window with the bundled sample family file, for the README:
//   window_picture docs/main-window.png
// It runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise, with stand-ins for
// the browser window and the keyring, so it needs neither a display nor a network.

#include "shell/settings_store.h"
#include "tests/support/session_services.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace kinscope;

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1) {
        std::fputs("Usage: window_picture FILE.png\n", stderr);
        return 2;
    }
    const QTemporaryDir dir;
    QSettings settings(dir.filePath(u"kinscope.ini"_qs), QSettings::IniFormat);
    QSettingsStore store(settings);
    test::FakeSessionServices fakes;
    MainWindow window(fakes.services(store));
    window.show();
    window.load(QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged"));
    while (window.session().isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.resize(1100, 520);
    window.session().highlight(6);
    QTest::qWait(200);
    if (!window.grab().save(args[0])) {
        std::fprintf(stderr, "window_picture: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}
