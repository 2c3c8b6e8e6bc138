#include "shell/browser.h"

#include "shell/web_hosts.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace kinscope {

namespace {

// Often enough that a wait ends "at once" for the user, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kPollInterval{20};

// Runs a local event loop, asking done() every poll, until it answers true or the deadline
// passes. Returns done()'s last answer.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollInterval);
    bool finished = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        finished = done();
        if (finished || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    return finished;
}

} // namespace

Browser::Browser(BrowserFactory& factory, std::function<Text()> highlightedRin)
    : m_factory(factory), m_highlightedRin(std::move(highlightedRin))
{}

Browser::~Browser()
{
    Quit();
}

void Browser::CreateBrowserWindow()
{
    Quit();
    m_explorer = m_factory.CreateBrowserWindow(*this);
    m_explorer->setVisible(true);
}

BrowserWindow& Browser::openWindow()
{
    if (!m_browserOpen || !m_explorer)
        CreateBrowserWindow();
    return *m_explorer;
}

void Browser::Quit()
{
    // Taken out first: the window's OnQuit arrives inside its own Quit and must not release it
    const std::unique_ptr<BrowserWindow> window = std::move(m_explorer);
    m_browserOpen = false;
    if (window)
        window->Quit();
}

PageWait Browser::waitForPage(const QUrl& address, std::chrono::milliseconds limit)
{
    const BrowserWindow* const window = m_explorer.get();
    PageWait result = PageWait::TimedOut;
    runEventsUntil(
        [&] {
            if (!window || m_explorer.get() != window || !m_browserOpen) {
                result = PageWait::Closed;
                return true;
            }
            if (window->ReadyState() != ReadyStateComplete)
                return false;
            result = sameAddress(window->LocationURL(), address) ? PageWait::Loaded
                                                                 : PageWait::Elsewhere;
            return true;
        },
        limit);
    return result;
}

bool Browser::pause(std::chrono::milliseconds duration)
{
    const BrowserWindow* const window = m_explorer.get();
    const auto gone = [&] { return !window || m_explorer.get() != window || !m_browserOpen; };
    runEventsUntil(gone, duration);
    return !gone();
}

void Browser::OnVisible()
{
    m_browserOpen = true;
}

void Browser::OnQuit()
{
    m_browserOpen = false;
    m_explorer.reset();
}

void Browser::DownloadBegin()
{
    m_downloadInProgress = true;
    m_downloadRin = m_highlightedRin ? m_highlightedRin() : Text();
    if (m_browserOpen && m_explorer)
        m_explorer->setVisible(true);
}

void Browser::DownloadComplete()
{
    m_downloadInProgress = false;
}

} // namespace kinscope
