#pragma once

// The top-level window around the web view: an address line with the usual browser buttons
// above the page. It reports its page loads, showing and closing.

#include "shell/browser_window.h"

#include <QWidget>

#include <optional>

class QLineEdit;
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
    // Places the window, frame included; placed again once the window manager has framed it.
    void placeFrame(const QRect& outer);
    // No more reports: the owner has let go.
    void detach() { m_events = nullptr; }

signals:
    // The window is closing; whoever waits on its page stops waiting.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void showAddress(const QUrl& url);
    void showTitle();
    void placeAgainOnceFramed();

    BrowserEvents* m_events;
    QWebEngineView* m_view;
    QLineEdit* m_address;
    bool m_loaded = true;
    bool m_awaitingStart = false;
    bool m_loading = false; // between the engine's start and finish of a load
    bool m_loadSucceeded = false;
    bool m_closed = false;
    // The place asked for before the window manager had framed the window, and the frame's size
    // then
    std::optional<QRect> m_unframedPlace;
    QSize m_frameWhenPlaced;
};

// The window's title for a page: the page's own title, or its host when it has none (the web
// engine gives the address in place of a missing title).
QString browserWindowTitle(const QString& pageTitle, const QUrl& url);

} // namespace kinscope
