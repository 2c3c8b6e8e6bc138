#pragma once

// Kinscope's hold on its browser window: the window itself, the flags its notifications keep,
// and the bounded waits for a page.

#include "data/text.h"
#include "shell/browser_window.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kinscope {

// How a wait for a page ended.
enum class PageWait
{
    Loaded,    // the window shows the address asked for, fully loaded
    Elsewhere, // a page finished loading at another address (a redirect, a link)
    Closed,    // the window was closed or replaced
    TimedOut,
};

class Browser : public QObject, public BrowserEvents
{
    Q_OBJECT

public:
    // highlightedRin gives the RIN of the individual highlighted in the grid, empty when none.
    Browser(BrowserFactory& factory, std::function<Text()> highlightedRin,
            QObject* parent = nullptr);
    ~Browser() override;

    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // A new window, shown; a window already there is closed first.
    void createWindow();
    // The window, created and shown first when none is open.
    BrowserWindow& openWindow();
    // The window, or nothing once it has closed.
    BrowserWindow* window() const { return m_window.get(); }
    // Shows the window when one is open.
    void showWindow();

    bool isOpen() const { return m_open; }
    // A page is loading, or asked for and not yet begun; start-up counts as loading until the
    // first page has loaded.
    bool pageLoading() const { return m_pageLoading || (m_window && !m_window->isLoaded()); }
    void setPageLoading(bool loading) { m_pageLoading = loading; }
    // The RIN of the individual highlighted when the page shown began to load.
    const Text& rinOfPage() const { return m_rinOfPage; }

    // Closes the window when it is open (the main window's unload).
    void closeWindow();

    // Where the window goes, in screen pixels, frame included: the open window moves there and
    // a window created later opens there. With followsWindow, the place the window has when it
    // closes replaces this one, so that a window the user sized comes back as it was.
    void placeWindow(const QRect& pixels, bool followsWindow);

    // Calls done once, from the event loop or at once, when the window shows address fully
    // loaded, a page lands elsewhere, the window goes, or limit passes, whichever comes first.
    // Nothing is called once context is gone.
    void waitForPage(QObject* context, const QUrl& address, std::chrono::milliseconds limit,
                     std::function<void(PageWait)> done);

    void windowShown() override;
    void windowClosed() override;
    void pageLoadStarted() override;
    void pageLoaded(const QUrl& url, bool ok) override;
    void systemBrowserAsked(const QUrl& url) override;

signals:
    void closed();
    void loadStarted();
    void loaded(const QUrl& url, bool ok);
    void systemBrowserWanted(const QUrl& url);

private:
    void rememberPlace(const BrowserWindow& window);

    BrowserFactory& m_factory;
    std::function<Text()> m_highlightedRin;
    std::unique_ptr<BrowserWindow> m_window;
    bool m_open = false;
    bool m_closing = false; // closeWindow waits for the window's own report
    bool m_pageLoading = false;
    Text m_rinOfPage;
    std::optional<QRect> m_place;
    bool m_placeFollowsWindow = true;
};

} // namespace kinscope
