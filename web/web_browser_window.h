#pragma once

// The browser window as a top-level window of its own holding a QtWebEngine view.

#include "shell/browser_window.h"
#include "web/browser_widget.h"

#include <QPointer>
#include <QVariant>

#include <chrono>

namespace kinscope {

class WebBrowserWindow : public BrowserWindow
{
public:
    // answerLimit bounds every wait for an answer from the page.
    WebBrowserWindow(BrowserEvents& events, std::chrono::milliseconds answerLimit);
    ~WebBrowserWindow() override;

    WebBrowserWindow(const WebBrowserWindow&) = delete;
    WebBrowserWindow& operator=(const WebBrowserWindow&) = delete;

    void navigate(const QUrl& address) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    QUrl url() const override;
    QString pageTitle() const override;
    bool isLoaded() const override;
    bool loadSucceeded() const override;
    void readPageText(TextAnswer answer) override;
    void readElementValue(const QString& name, TextAnswer answer) override;
    void setElementValue(const QString& name, const QString& value, DoneAnswer done) override;
    void setSelectedIndex(const QString& name, int index, DoneAnswer done) override;
    void clickElement(const QString& name, DoneAnswer done) override;
    QRect geometry() const override;
    void setGeometry(const QRect& pixels) override;
    void close() override;
    void focusPage(DoneAnswer done) override;
    bool sendText(const QString& text) override;
    bool sendKey(BrowserKey key) override;
    void afterKeys(DoneAnswer done) override;

    // The window itself, for tests that look at it.
    BrowserWidget* widget() const { return m_widget; }

private:
    using ScriptAnswer = std::function<void(const std::optional<QVariant>&)>;
    // Runs script on the page, in a world of its own that the page's scripts cannot reach.
    void evaluate(const QString& script, ScriptAnswer answer);
    void onElement(const QString& name, const QString& body, const QVariant& argument,
                   ScriptAnswer answer);
    void onElementDone(const QString& name, const QString& body, const QVariant& argument,
                       DoneAnswer done);
    // Gives answer nothing, from the event loop, while this handle lives.
    void answerLater(ScriptAnswer answer);
    QWidget* keyTarget() const;

    QPointer<BrowserWidget> m_widget;
    std::chrono::milliseconds m_answerLimit;
    // False once the handle is gone: an answer that arrives later goes nowhere.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class WebBrowserFactory : public BrowserFactory
{
public:
    explicit WebBrowserFactory(std::chrono::milliseconds answerLimit);

    std::unique_ptr<BrowserWindow> createWindow(BrowserEvents& events) override;
    void openSeparateWindow(const QUrl& address) override;

private:
    std::chrono::milliseconds m_answerLimit;
};

// Chromium's flags for a machine that must not reach the network by itself (tests, CI).
QByteArray quietChromiumFlags();

} // namespace kinscope
