#include "web/browser_widget.h"

#include "shell/qt_ownership.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace kinscope {

BrowserWidget::BrowserWidget(BrowserEvents* events)
    : QWidget(nullptr), m_events(events), m_view(makeChild<QWebEngineView>(this))
{
    setObjectName(u"BrowserWindow"_qs);
    m_view->setObjectName(u"webView"_qs);
    auto* layout = makeChild<QVBoxLayout>(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(1000, 700);
    setWindowTitle(u"Kinscope"_qs);
    connect(m_view, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_view, &QWebEngineView::loadStarted, this, &BrowserWidget::onLoadStarted);
    connect(m_view, &QWebEngineView::loadFinished, this, &BrowserWidget::onLoadFinished);
}

void BrowserWidget::navigate(const QUrl& address)
{
    // A load still finishing from before must not pass for this one. The engine announces a
    // start only when the page was not loading already: a load that replaces one under way
    // ends with the one finish of both.
    m_loaded = false;
    m_awaitingStart = !m_loading;
    m_view->load(address);
}

void BrowserWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_closed = false;
    if (m_events)
        m_events->windowShown();
}

void BrowserWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_closed = true;
    m_view->stop();
    emit closing();
    // The owner may let go of this window's handle here; nothing below may use it
    if (m_events)
        m_events->windowClosed();
}

void BrowserWidget::onLoadStarted()
{
    m_awaitingStart = false;
    m_loading = true;
    m_loaded = false;
    if (m_events)
        m_events->pageLoadStarted();
}

void BrowserWidget::onLoadFinished(bool ok)
{
    m_loading = false;
    if (m_awaitingStart)
        return;
    m_loaded = true;
    m_loadSucceeded = ok;
    if (m_events)
        m_events->pageLoaded(m_view->url(), ok);
}

} // namespace kinscope
