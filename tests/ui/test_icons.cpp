// The tool bar's pictures and the logo: every picture a button can show is drawn, at twice the
// scale as sharply as at one, and no two pictures are the same.

#include "search/search_resources.h"
#include "ui/search_controls.h"
#include "ui/splash_screen.h"
#include "ui/toolbar_icons.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <set>

using namespace kinscope;

namespace {

// The buttons' own pictures, and those the four search buttons take for each resource.
std::set<int> imagesButtonsShow()
{
    std::set<int> images;
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.kind == ToolbarButton::Button)
            images.insert(button.image);
    }
    for (const SearchResource& resource : searchResources()) {
        for (const SearchButton& button : searchButtonsFor(resource.code))
            images.insert(pictureNumber(button.picture));
    }
    return images;
}

// Share of the picture's pixels that are not transparent.
double coverage(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return double(painted) / (image.width() * image.height());
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreDrawnAtAnyScale_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<int>("size");
        for (const int image : imagesButtonsShow())
            QTest::addRow("image %d", image) << toolbarIcon(image) << 16;
        for (const int size : {16, 48, 256})
            QTest::addRow("logo, %d pixels", size) << applicationIcon() << size;
    }
    void picturesAreDrawnAtAnyScale()
    {
        QFETCH(QIcon, icon);
        QFETCH(int, size);
        QVERIFY(!icon.isNull());
        for (const qreal ratio : {1.0, 2.0}) {
            // A picture of fixed pixels would come back at its own size on a doubled screen
            const QImage picture = icon.pixmap(QSize(size, size), ratio).toImage();
            QCOMPARE(picture.size(), QSize(size, size) * ratio);
            QVERIFY2(coverage(picture) > 0.15, qPrintable(u"ratio %1"_qs.arg(ratio)));
        }
    }

    void noTwoPicturesAreTheSame()
    {
        const std::set<int> images = imagesButtonsShow();
        for (auto a = images.begin(); a != images.end(); ++a) {
            const QImage first = toolbarIcon(*a).pixmap(16, 16).toImage();
            for (auto b = std::next(a); b != images.end(); ++b) {
                const QImage second = toolbarIcon(*b).pixmap(16, 16).toImage();
                QVERIFY2(first != second, qPrintable(u"images %1 and %2"_qs.arg(*a).arg(*b)));
            }
        }
    }
};

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestIcons test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_icons.moc"
