#include "shell/browser.h"

#include "shell/qt_ownership.h"
#include "shell/web_hosts.h"

#include <QTimer>

#include <utility>

namespace kinscope {

Browser::Browser(BrowserFactory& factory, std::function<Text()> highlightedRin, QObject* parent)
    : QObject(parent), m_factory(factory), m_highlightedRin(std::move(highlightedRin))
{}

Browser::~Browser()
{
    closeWindow();
}

void Browser::createWindow()
{
    closeWindow();
    m_window = m_factory.createWindow(*this);
    // Before it is shown: the window manager then frames it where it was asked to be. A move
    // between showing and framing would place the window's inside there and push the frame
    // above the screen.
    if (m_place)
        m_window->setGeometry(*m_place);
    m_window->setVisible(true);
}

BrowserWindow& Browser::openWindow()
{
    if (!m_open || !m_window)
        createWindow();
    return *m_window;
}

void Browser::showWindow()
{
    if (m_window && m_open)
        m_window->setVisible(true);
}

void Browser::closeWindow()
{
    // Taken out first: the window's windowClosed arrives inside its own close and must not
    // release it
    const std::unique_ptr<BrowserWindow> window = std::move(m_window);
    m_open = false;
    if (!window)
        return;
    rememberPlace(*window);
    m_closing = true;
    window->close();
    // A window that was already hidden may close without a word
    if (std::exchange(m_closing, false))
        emit closed();
}

void Browser::placeWindow(const QRect& pixels, bool followsWindow)
{
    m_place = pixels;
    m_placeFollowsWindow = followsWindow;
    if (m_window && m_open)
        m_window->setGeometry(pixels);
}

void Browser::rememberPlace(const BrowserWindow& window)
{
    const QRect last = window.geometry();
    if (m_placeFollowsWindow && last.isValid())
        m_place = last;
}

void Browser::waitForPage(QObject* context, const QUrl& address, std::chrono::milliseconds limit,
                          std::function<void(PageWait)> done)
{
    const BrowserWindow* const window = m_window.get();
    if (!window || !m_open) {
        done(PageWait::Closed);
        return;
    }
    if (!pageLoading()) {
        done(sameAddress(window->url(), address) ? PageWait::Loaded : PageWait::Elsewhere);
        return;
    }
    // Whichever of the window, the page and the timer ends the wait first ends it alone.
    auto* wait = makeChild<QObject>(context);
    const auto finish = [wait, ended = std::make_shared<bool>(false),
                         done = std::move(done)](PageWait result) {
        if (std::exchange(*ended, true))
            return;
        wait->deleteLater();
        done(result);
    };
    auto* bound = makeChild<QTimer>(wait);
    bound->setSingleShot(true);
    bound->setTimerType(Qt::PreciseTimer);
    connect(bound, &QTimer::timeout, wait, [finish] { finish(PageWait::TimedOut); });
    connect(this, &Browser::closed, wait, [finish] { finish(PageWait::Closed); });
    connect(this, &Browser::loaded, wait, [finish, address](const QUrl& url, bool) {
        finish(sameAddress(url, address) ? PageWait::Loaded : PageWait::Elsewhere);
    });
    bound->start(limit);
}

void Browser::windowShown()
{
    m_open = true;
}

void Browser::windowClosed()
{
    m_open = false;
    m_closing = false;
    const std::unique_ptr<BrowserWindow> window = std::move(m_window);
    if (window)
        rememberPlace(*window);
    emit closed();
}

void Browser::pageLoadStarted()
{
    m_pageLoading = true;
    m_rinOfPage = m_highlightedRin ? m_highlightedRin() : Text();
    if (m_open && m_window)
        m_window->setVisible(true);
    emit loadStarted();
}

void Browser::systemBrowserAsked(const QUrl& url)
{
    emit systemBrowserWanted(url);
}

void Browser::pageLoaded(const QUrl& url, bool ok)
{
    m_pageLoading = false;
    emit loaded(url, ok);
}

} // namespace kinscope
