/*
 * Builds a frameless splash window with the logo, the product name, the platform and the version,
 * sized to its contents and centred on its screen. Two paths lead to finish: the single-shot timer
 * that closeAfter starts, and the dismissed signal that any click or key press emits. finish emits
 * finished once and closes the window. painted is emitted on the first paint only.
 */
#include "ui/splash_screen.h"

#include "shell/qt_ownership.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QVersionNumber>

#include <initializer_list>
#include <utility>

namespace kinscope {

namespace {

// A linear search of the pairs; an empty QString means no id matched, which callers take as a
// miss.
QString lookUp(const QString& key, std::initializer_list<std::pair<QStringView, QStringView>> names)
{
    for (const auto& [id, name] : names) {
        if (key == id)
            return name.toString();
    }
    return {};
}

// QSysInfo names platforms for machines ("winnt", "osx"); the label is for people.
QString platformName()
{
    // The product type is tried first and the kernel type only on a miss. For example, a Linux
    // distribution's product type matches nothing here, so "linux" gives "Linux"; when both miss,
    // Qt's own pretty name is shown.
    QString name = lookUp(QSysInfo::productType(), {{u"windows", u"Windows"},
                                                    {u"macos", u"macOS"},
                                                    {u"osx", u"macOS"},
                                                    {u"ios", u"iOS"},
                                                    {u"android", u"Android"}});
    if (name.isEmpty())
        name = lookUp(QSysInfo::kernelType(), {{u"linux", u"Linux"},
                                               {u"winnt", u"Windows"},
                                               {u"darwin", u"macOS"},
                                               {u"freebsd", u"FreeBSD"},
                                               {u"netbsd", u"NetBSD"},
                                               {u"openbsd", u"OpenBSD"}});
    return name.isEmpty() ? QSysInfo::prettyProductName() : name;
}

QString versionText()
{
    const QVersionNumber version =
        QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return u"Version %1.%2.%3"_qs.arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = makeChild<QLabel>(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_timer(makeChild<QTimer>(this))
{
    // Both the timeout and a dismissal reach finish, so finish must tolerate being called more
    // than once.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SplashScreen::finish);
    connect(this, &SplashScreen::dismissed, this, &SplashScreen::finish);
    setObjectName(u"frmSplash"_qs);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);

    auto* picture = namedLabel(u"imgLogo"_qs, {}, this);
    // An inch, so that it keeps its size beside the text whatever the screen's DPI
    const int side = logicalDpiY();
    // The pixmap is drawn at the device pixel ratio so that it stays sharp; at 96 DPI this asks
    // for 96 by 96 logical pixels.
    picture->setPixmap(applicationIcon().pixmap(QSize(side, side), devicePixelRatioF()));

    auto* product =
        namedLabel(u"lblProductName"_qs, QGuiApplication::applicationDisplayName(), this);
    QFont title = product->font();
    // The font grows by a factor, not to a fixed size: a 9-point label font becomes 19.8 points.
    title.setPointSizeF(title.pointSizeF() * 2.2);
    title.setBold(true);
    product->setFont(title);

    auto* beta = namedLabel(u"lblBeta"_qs, u"Beta"_qs, this);
    // The label stays in the layout but, while hidden, takes no space.
    beta->hide();

    // The stretches above and below centre the text block vertically beside the picture.
    auto* texts = makeChild<QVBoxLayout>();
    texts->addStretch();
    texts->addWidget(product);
    texts->addWidget(namedLabel(u"lblPlatform"_qs, u"For "_qs + platformName(), this));
    texts->addSpacing(12);
    texts->addWidget(namedLabel(u"lblVersion"_qs, versionText(), this));
    texts->addWidget(beta);
    texts->addStretch();

    auto* layout = makeChild<QHBoxLayout>(this);
    // The window's size is fixed to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 24, 40, 24);
    layout->setSpacing(24);
    layout->addWidget(picture);
    layout->addLayout(texts);

    // The size must be final before centring, because rect() is used in the offset; the available
    // geometry leaves out task bars.
    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
}

void SplashScreen::closeAfter(std::chrono::milliseconds duration)
{
    // Starting a running timer again restarts the countdown from duration.
    m_timer->start(duration);
}

void SplashScreen::finish()
{
    // A timeout after a click, or repeated clicks, arrive here again; finished must be emitted
    // only once.
    if (m_finished)
        return;
    m_finished = true;
    m_timer->stop();
    // What follows the splash screen shows before it goes, so there is no moment without a
    // window
    emit finished();
    close();
}

void SplashScreen::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Only the first paint is reported, so painted fires once however often the window repaints.
    if (!m_painted) {
        m_painted = true;
        emit painted();
    }
}

void SplashScreen::mousePressEvent(QMouseEvent* event)
{
    // The base class handles the event first; every click, wherever it falls, dismisses the
    // window.
    QFrame::mousePressEvent(event);
    emit dismissed();
}

void SplashScreen::keyPressEvent(QKeyEvent* event)
{
    QFrame::keyPressEvent(event);
    emit dismissed();
}

QIcon applicationIcon()
{
    // Loaded from the application's compiled-in resources.
    return QIcon(u":/icons/kinscope.svg"_qs);
}

} // namespace kinscope
