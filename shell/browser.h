#pragma once

// Kinscope's hold on its browser window: the window itself (Explorer), the flags its
// notifications keep, and the bounded waits for a page.

#include "data/text.h"
#include "shell/browser_window.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kinscope {

// How a wait for a page ended.
enum class PageWait
{
    Loaded,    // the window shows the address asked for, fully loaded
    Elsewhere, // a page finished loading at another address (a redirect, a link)
    Closed,    // the window was closed or replaced
    TimedOut,
};

class Browser : public BrowserEvents
{
public:
    // highlightedRin gives the RIN of the individual highlighted in the grid, empty when none.
    Browser(BrowserFactory& factory, std::function<Text()> highlightedRin);
    ~Browser() override;

    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // A new window in Explorer, shown; a window already there is closed first.
    void CreateBrowserWindow();
    // The window, created and shown first when BrowserOpen is false.
    BrowserWindow& openWindow();
    // The window, or nothing once it has quit.
    BrowserWindow* Explorer() const { return m_explorer.get(); }

    bool BrowserOpen() const { return m_browserOpen; }
    bool DownloadInProgress() const { return m_downloadInProgress; }
    const Text& DownloadRin() const { return m_downloadRin; }
    // Start-up counts as a download in progress until the first page completes.
    void setDownloadInProgress(bool inProgress) { m_downloadInProgress = inProgress; }

    // Closes the window when it is open (the main window's unload).
    void Quit();

    // Lets events run until the window shows address fully loaded, a page lands elsewhere,
    // the window goes, or limit passes, whichever comes first.
    PageWait waitForPage(const QUrl& address, std::chrono::milliseconds limit);
    // Lets events run for the given time; false, at once, when the window goes meanwhile.
    bool pause(std::chrono::milliseconds duration);

    void OnVisible() override;
    void OnQuit() override;
    void DownloadBegin() override;
    void DownloadComplete() override;

private:
    BrowserFactory& m_factory;
    std::function<Text()> m_highlightedRin;
    std::unique_ptr<BrowserWindow> m_explorer;
    bool m_browserOpen = false;
    bool m_downloadInProgress = false;
    Text m_downloadRin;
};

} // namespace kinscope
