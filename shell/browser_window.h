#pragma once

// The browser window that Kinscope drives: a top-level window of its own showing web pages.
// The logic sees it only through these interfaces; the web engine implements them elsewhere.

#include <QRect>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kinscope {

// What a browser window reports to its owner, on the user-interface thread.
class BrowserEvents
{
public:
    virtual ~BrowserEvents() = default;
    // The window was shown.
    virtual void OnVisible() = 0;
    // The window was closed, by the user or by Quit. The owner may release the window here.
    virtual void OnQuit() = 0;
    // A page began loading.
    virtual void DownloadBegin() = 0;
    // The page finished loading, or failed to.
    virtual void DownloadComplete() = 0;
};

// ReadyState values.
inline constexpr int ReadyStateLoading = 1;
inline constexpr int ReadyStateComplete = 4;

enum class BrowserKey
{
    Tab,
    Enter,
};

// One browser window. Queries that need the page's answer wait for it with a local event loop,
// bounded by the page wait; they give nothing when the window closes meanwhile.
class BrowserWindow
{
public:
    virtual ~BrowserWindow() = default;

    // Starts loading address and returns at once. ReadyState is below 4 on return and stays
    // there until a page has finished loading.
    virtual void Navigate(const QUrl& address) = 0;
    // Showing the window raises OnVisible.
    virtual void setVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    // The address of the page shown (after any redirect).
    virtual QUrl LocationURL() const = 0;
    // The title of the page shown, as the page gives it.
    virtual QString pageTitle() const = 0;
    // 4 when the page has finished loading.
    virtual int ReadyState() const = 0;
    // True when the last finished load showed the page it asked for, not an error page.
    virtual bool LoadSucceeded() const = 0;

    // The text of the whole page as the user sees it, lines separated by CR LF.
    virtual std::optional<QString> pageText() = 0;

    // The first form element of that name: its value, setting it, the index of a list's
    // selected entry, a click. False or nothing when the page has no such element.
    virtual std::optional<QString> elementValue(const QString& name) = 0;
    virtual bool setElementValue(const QString& name, const QString& value) = 0;
    virtual bool setSelectedIndex(const QString& name, int index) = 0;
    virtual bool clickElement(const QString& name) = 0;

    // Left, Top, Width and Height of the whole window, frame included, in screen pixels.
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& pixels) = 0;

    // Closes the window; OnQuit follows.
    virtual void Quit() = 0;

    // Keystrokes into this window's page, as the user would type them: every character of
    // text literally (no key notation), then returns once the page has them.
    virtual void sendText(const QString& text) = 0;
    virtual void sendKey(BrowserKey key) = 0;
};

class BrowserFactory
{
public:
    virtual ~BrowserFactory() = default;
    // A new window, not yet shown, reporting to events; events outlives the window.
    virtual std::unique_ptr<BrowserWindow> CreateBrowserWindow(BrowserEvents& events) = 0;
    // A further window that shows address and that the program does not drive: the help page
    // and the product's web page. It lives until the user closes it.
    virtual void openSeparateWindow(const QUrl& address) = 0;
};

} // namespace kinscope
