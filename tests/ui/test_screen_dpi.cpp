// The windows at the screen's DPI: lengths given in twips and the pictures follow it, and no
// dialog cuts its text off. CTest runs it at 96 DPI and, with Qt's scaling off, at 144 DPI
// (QT_FONT_DPI), where the text grows and a length in pixels that takes 96 for granted shows.

#include "grid/individual_grid.h"
#include "tests/support/cut_off.h"
#include "tests/support/session_services.h"
#include "ui/about_dialog.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/progress_window.h"
#include "ui/properties_dialog.h"
#include "ui/splash_screen.h"
#include "ui/window_title.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace kinscope;

namespace {

// Gives the logical DPI this run expects: QT_FONT_DPI when it is set, otherwise 96. A set but
// non-numeric value reads as 0, which the check in initTestCase then rejects.
int screenDpi()
{
    return qEnvironmentVariableIsSet("QT_FONT_DPI") ? qEnvironmentVariableIntValue("QT_FONT_DPI")
                                                    : 96;
}

using MakeWindow = std::function<std::unique_ptr<QWidget>()>;

} // namespace

// Every expectation is written in terms of screenDpi(), so the same slots pass unchanged at 96 and
// at 144 DPI.
class TestScreenDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(u"Kinscope"_qs);
        QCoreApplication::setApplicationVersion(u"2.2.0"_qs);
        // A fresh widget must report the expected DPI. If the variable or the scaling setting did
        // not take effect, the run stops here instead of failing in each later slot.
        QCOMPARE(QWidget().logicalDpiY(), screenDpi());
    }

    void gridLengthsInTwipsFollowTheScreen()
    {
        IndividualGrid grid;
        PersonFilter filter(grid);
        GridView view(grid, filter);
        // 2880 twips at 1440 per inch is two inches, so the width is 2 × DPI: 192 pixels at 96,
        // 288 at 144. Reading the width back in twips must give 2880 again.
        view.setColumnWidthTwips(1, 2880);
        // The row height checked below comes from these 300 twips: 300 × 96 / 1440 = 20 pixels, or
        // 30 at 144 DPI.
        view.setTextSize(9, 300);
        QCOMPARE(view.columnWidth(1), 2 * screenDpi());
        QCOMPARE(view.columnWidthTwips(1), 2880);
        QCOMPARE(view.verticalHeader()->defaultSectionSize(), 300 * screenDpi() / 1440);
    }

    void picturesFollowTheScreen()
    {
        test::FakeSessionServices fakes;
        const MainWindow window(fakes.services());
        const auto* toolBar = window.findChild<QToolBar*>(u"tbToolBar"_qs);
        // Tool bar icons are a sixth of an inch: 16 × 16 at 96 DPI, 24 × 24 at 144.
        QCOMPARE(toolBar->iconSize(), QSize(screenDpi() / 6, screenDpi() / 6));

        const SplashScreen splash;
        // At any DPI the logo is one inch square in device-independent pixels.
        const QPixmap logo = splash.findChild<QLabel*>(u"imgLogo"_qs)->pixmap();
        QCOMPARE(logo.deviceIndependentSize(), QSizeF(screenDpi(), screenDpi()));
    }

    // Each row stores a factory rather than a window, so every window is built inside its own run
    // and destroyed by the unique_ptr when that run ends.
    void dialogsShowTheirWholeText_data()
    {
        QTest::addColumn<MakeWindow>("make");
        QTest::newRow("About") << MakeWindow([] {
            return std::make_unique<AboutDialog>(
                u"https://www.kinscope.org/"_qs, [] {}, nullptr);
        });
        QTest::newRow("Properties")
            << MakeWindow([] { return std::make_unique<PropertiesDialog>(); });
        QTest::newRow("Progress") << MakeWindow([] { return std::make_unique<ProgressWindow>(); });
        QTest::newRow("Options") << MakeWindow(
            [] { return std::make_unique<OptionsDialog>(nullptr); });
        QTest::newRow("Splash") << MakeWindow([] { return std::make_unique<SplashScreen>(); });
        QTest::newRow("message with a long title") << MakeWindow([] {
            auto box = std::make_unique<QMessageBox>(QMessageBox::Information,
                                                     u"Checking For Kinscope Web Update"_qs,
                                                     u"You have the latest version."_qs);
            // The title is long beside its one-line text, so the box is widened for it before the
            // title check in dialogsShowTheirWholeText.
            makeRoomForTitle(*box);
            return box;
        });
    }
    void dialogsShowTheirWholeText()
    {
        QFETCH(MakeWindow, make);
        const std::unique_ptr<QWidget> window = make();
        window->show();
        // Waiting for exposure lets the layout settle before cutOff measures each text against the
        // final geometry.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList cut = test::cutOff(*window);
        // cutOff lists the texts that do not fit, and they are joined with " | " in the failure
        // message.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | ")));
        // The window manager cuts a title wider than its window.
        if (!window->windowFlags().testFlag(Qt::FramelessWindowHint) &&
            !window->windowFlags().testFlag(Qt::SplashScreen))
            QVERIFY2(window->width() >= widthForTitle(window->windowTitle()),
                     qPrintable(window->windowTitle()));
    }
};

int main(int argc, char* argv[])
{
    // Offscreen is the default platform unless the caller chose one. It has to be set before
    // QApplication is constructed, which is why main is written out instead of using QTEST_MAIN.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestScreenDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_dpi.moc"
