// The windows at the screen's DPI: lengths given in twips and the pictures follow it, and no
// dialog cuts its text off. CTest runs it at 96 DPI and, with Qt's scaling off, at 144 DPI
// (QT_FONT_DPI), where the text grows and a length in pixels that takes 96 for granted shows.

#include "grid/individual_grid.h"
#include "tests/support/session_services.h"
#include "ui/about_dialog.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/progress_window.h"
#include "ui/properties_dialog.h"
#include "ui/splash_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace kinscope;

namespace {

int screenDpi()
{
    return qEnvironmentVariableIsSet("QT_FONT_DPI") ? qEnvironmentVariableIntValue("QT_FONT_DPI")
                                                    : 96;
}

// The labels and buttons of a window that are too small for their text.
QStringList cutOff(const QWidget& window)
{
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const bool whole = label->wordWrap()
                               ? label->height() >= label->heightForWidth(label->width())
                               : label->width() >= label->sizeHint().width() &&
                                     label->height() >= label->sizeHint().height();
        if (!whole)
            cut << label->text().left(30);
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->width() < button->sizeHint().width())
            cut << button->text();
    }
    return cut;
}

using MakeWindow = std::function<std::unique_ptr<QWidget>()>;

} // namespace

class TestScreenDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(u"Kinscope"_qs);
        QCoreApplication::setApplicationVersion(u"2.2.0"_qs);
        QCOMPARE(QWidget().logicalDpiY(), screenDpi());
    }

    void gridLengthsInTwipsFollowTheScreen()
    {
        IndividualGrid grid;
        GridView view(grid);
        view.setColumnWidthTwips(1, 2880);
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
        QCOMPARE(toolBar->iconSize(), QSize(screenDpi() / 6, screenDpi() / 6));

        const SplashScreen splash;
        const QPixmap logo = splash.findChild<QLabel*>(u"imgLogo"_qs)->pixmap();
        QCOMPARE(logo.deviceIndependentSize(), QSizeF(screenDpi(), screenDpi()));
    }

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
    }
    void dialogsShowTheirWholeText()
    {
        QFETCH(MakeWindow, make);
        const std::unique_ptr<QWidget> window = make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList cut = cutOff(*window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | ")));
    }
};

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestScreenDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_dpi.moc"
