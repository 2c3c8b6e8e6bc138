#pragma once

// The browser window that Kinscope drives: a top-level window of its own showing web pages.
// The logic sees it only through these interfaces; the web engine implements them elsewhere.

#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kinscope {

// What a browser window reports to its owner, on the user-interface thread.
class BrowserEvents
{
public:
    virtual ~BrowserEvents() = default;
    virtual void windowShown() = 0;
    // The window was closed, by the user or by close(). The owner may release the window here.
    virtual void windowClosed() = 0;
    virtual void pageLoadStarted() = 0;
    // The page of the last navigation finished loading at url (after any redirect); ok is false
    // for an error page.
    virtual void pageLoaded(const QUrl& url, bool ok) = 0;
    // The user asked to see url in their own web browser.
    virtual void systemBrowserAsked(const QUrl& url) = 0;
};

enum class BrowserKey
{
    Tab,
    Enter,
};

// The answers of the calls that need the page. Each comes later, from the event loop, never
// inside the call, at most once, and never after the window's handle is destroyed (the owner
// learns of a closed window from windowClosed). Nothing, or false, when the page has no such
// element or gave no answer within the window's answer limit.
using TextAnswer = std::function<void(const std::optional<QString>&)>;
using DoneAnswer = std::function<void(bool)>;

// One browser window.
class BrowserWindow
{
public:
    virtual ~BrowserWindow() = default;

    // Starts loading address and returns at once; isLoaded() is false until that page (not one
    // still finishing from before) has loaded.
    virtual void navigate(const QUrl& address) = 0;
    // Showing the window raises windowShown.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // The address of the page shown (after any redirect).
    virtual QUrl url() const = 0;
    // The title of the page shown, as the page gives it.
    virtual QString pageTitle() const = 0;
    virtual bool isLoaded() const = 0;
    // True when the last finished load showed the page it asked for, not an error page.
    virtual bool loadSucceeded() const = 0;

    // The text of the whole page as the user sees it, lines separated by CR LF.
    virtual void readPageText(TextAnswer answer) = 0;

    // The first form element of that name: its value, setting it, the index of a list's
    // selected entry, a click.
    virtual void readElementValue(const QString& name, TextAnswer answer) = 0;
    virtual void setElementValue(const QString& name, const QString& value, DoneAnswer done) = 0;
    virtual void setSelectedIndex(const QString& name, int index, DoneAnswer done) = 0;
    virtual void clickElement(const QString& name, DoneAnswer done) = 0;

    // Left, Top, Width and Height of the whole window, frame included, in screen pixels.
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& pixels) = 0;

    // Closes the window; windowClosed follows before this returns.
    virtual void close() = 0;

    // Keystrokes into this window's page, as the user would type them. The page must have the
    // keyboard focus first, in one of its fields, or the first keys go nowhere: focusPage
    // activates the window and answers true once a field of the page has the focus.
    virtual void focusPage(DoneAnswer done) = 0;
    // Sends now, every character of text literally (no key notation); false when the window
    // has nowhere to send them.
    virtual bool sendText(const QString& text) = 0;
    virtual bool sendKey(BrowserKey key) = 0;
    // Answers once the page has handled what was sent before.
    virtual void afterKeys(DoneAnswer done) = 0;
};

class BrowserFactory
{
public:
    virtual ~BrowserFactory() = default;
    // A new window, not yet shown, reporting to events; events outlives the window.
    virtual std::unique_ptr<BrowserWindow> createWindow(BrowserEvents& events) = 0;
    // A further window that shows address and that the program does not drive: the help page
    // and the product's web page. It lives until the user closes it.
    virtual void openSeparateWindow(const QUrl& address) = 0;
};

} // namespace kinscope
