#pragma once

// The top-level window around the web view; it reports its page loads, showing and closing.

#include "shell/browser_window.h"

#include <QWidget>

class QWebEngineView;

namespace kinscope {

class BrowserWidget : public QWidget
{
    Q_OBJECT

public:
    // events may be null: a window nobody drives (the help page).
    explicit BrowserWidget(BrowserEvents* events);

    QWebEngineView* view() const { return m_view; }
    // The page of the last navigation has finished loading (or there was none).
    bool isLoaded() const { return m_loaded; }
    bool loadSucceeded() const { return m_loadSucceeded; }
    bool closed() const { return m_closed; }

    void navigate(const QUrl& address);
    // No more reports: the owner has let go.
    void detach() { m_events = nullptr; }

signals:
    // The window is closing; whoever waits on its page stops waiting.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);

    BrowserEvents* m_events;
    QWebEngineView* m_view;
    bool m_loaded = true;
    bool m_awaitingStart = false;
    bool m_loading = false; // between the engine's start and finish of a load
    bool m_loadSucceeded = false;
    bool m_closed = false;
};

} // namespace kinscope
