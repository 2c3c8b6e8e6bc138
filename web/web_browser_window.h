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

    void Navigate(const QUrl& address) override;
    void setVisible(bool visible) override;
    bool Visible() const override;
    QUrl LocationURL() const override;
    QString pageTitle() const override;
    int ReadyState() const override;
    bool LoadSucceeded() const override;
    std::optional<QString> pageText() override;
    std::optional<QString> elementValue(const QString& name) override;
    bool setElementValue(const QString& name, const QString& value) override;
    bool setSelectedIndex(const QString& name, int index) override;
    bool clickElement(const QString& name) override;
    QRect geometry() const override;
    void setGeometry(const QRect& pixels) override;
    void Quit() override;
    void sendText(const QString& text) override;
    void sendKey(BrowserKey key) override;

    // The window itself, for tests that look at it.
    BrowserWidget* widget() const { return m_widget; }

private:
    // Runs script on the page, in a world of its own that the page's scripts cannot reach,
    // and waits for its result.
    std::optional<QVariant> evaluate(const QString& script);
    std::optional<QVariant> onElement(const QString& name, const QString& body,
                                      const QVariant& argument = {});

    QPointer<BrowserWidget> m_widget;
    std::chrono::milliseconds m_answerLimit;
};

class WebBrowserFactory : public BrowserFactory
{
public:
    explicit WebBrowserFactory(std::chrono::milliseconds answerLimit);

    std::unique_ptr<BrowserWindow> CreateBrowserWindow(BrowserEvents& events) override;
    void openSeparateWindow(const QUrl& address) override;

private:
    std::chrono::milliseconds m_answerLimit;
};

// Chromium's flags for a machine that must not reach the network by itself (tests, CI).
QByteArray quietChromiumFlags();

} // namespace kinscope
