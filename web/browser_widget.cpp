#include "web/browser_widget.h"

#include "shell/qt_ownership.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <utility>

namespace kinscope {

namespace {

const QString kNoPageTitle = u"Kinscope"_qs;

// The address as the engine may write it in place of a missing title
bool isAddressOf(const QString& text, const QUrl& url)
{
    for (const QUrl::FormattingOptions options :
         {QUrl::FormattingOptions(QUrl::None), QUrl::FormattingOptions(QUrl::RemoveScheme)}) {
        for (QString form : {url.toString(options), url.toDisplayString(options)}) {
            if (form.startsWith(u"//"))
                form.remove(0, 2);
            if (text == form || text + u'/' == form || text == form + u'/')
                return true;
        }
    }
    return false;
}

} // namespace

QString browserWindowTitle(const QString& pageTitle, const QUrl& url)
{
    QString title = pageTitle.simplified();
    if (!title.isEmpty() && !isAddressOf(title, url))
        return title;
    return url.host().isEmpty() ? kNoPageTitle : url.host();
}

BrowserWidget::BrowserWidget(BrowserEvents* events)
    : QWidget(nullptr), m_events(events), m_view(makeChild<QWebEngineView>(this)),
      m_address(makeChild<QLineEdit>(this))
{
    setObjectName(u"BrowserWindow"_qs);
    m_view->setObjectName(u"webView"_qs);
    m_address->setObjectName(u"txtAddress"_qs);
    m_address->setReadOnly(true);
    m_address->setAccessibleName(u"Address"_qs);

    // A tool bar rather than a row of buttons: on a narrow split what does not fit goes into
    // its overflow menu instead of widening the window past its place
    auto* bar = makeChild<QToolBar>(this);
    bar->setObjectName(u"tbrBrowser"_qs);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [bar](QAction* action, const QString& name, const QString& text) {
        action->setText(text);
        bar->addAction(action);
        bar->widgetForAction(action)->setObjectName(name);
    };
    add(m_view->pageAction(QWebEnginePage::Back), u"cmdBack"_qs, u"Back"_qs);
    add(m_view->pageAction(QWebEnginePage::Forward), u"cmdForward"_qs, u"Forward"_qs);
    add(m_view->pageAction(QWebEnginePage::Reload), u"cmdReload"_qs, u"Reload"_qs);
    bar->addWidget(m_address);
    auto* copy = makeChild<QAction>(this);
    add(copy, u"cmdCopyAddress"_qs, u"Copy address"_qs);
    connect(copy, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(m_view->url().toString(QUrl::FullyEncoded));
    });
    auto* systemBrowser = makeChild<QAction>(this);
    add(systemBrowser, u"cmdOpenInSystemBrowser"_qs, u"Open in the system browser"_qs);
    connect(systemBrowser, &QAction::triggered, this, [this] {
        if (m_events && !m_view->url().isEmpty())
            m_events->systemBrowserAsked(m_view->url());
    });
    // A window nobody drives has no one to ask
    systemBrowser->setVisible(m_events != nullptr);

    auto* layout = makeChild<QVBoxLayout>(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    resize(1000, 700);
    setWindowTitle(kNoPageTitle);
    connect(m_view, &QWebEngineView::titleChanged, this, &BrowserWidget::showTitle);
    connect(m_view, &QWebEngineView::urlChanged, this, &BrowserWidget::showAddress);
    connect(m_view, &QWebEngineView::loadStarted, this, &BrowserWidget::onLoadStarted);
    connect(m_view, &QWebEngineView::loadFinished, this, &BrowserWidget::onLoadFinished);
}

void BrowserWidget::showAddress(const QUrl& url)
{
    // Plain text in a line that is never markup; no user name or password in view
    m_address->setText(url.toDisplayString(QUrl::RemoveUserInfo));
    m_address->setCursorPosition(0);
    showTitle();
}

void BrowserWidget::showTitle()
{
    setWindowTitle(browserWindowTitle(m_view->title(), m_view->url()));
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

void BrowserWidget::placeFrame(const QRect& outer)
{
    const QSize frame = frameGeometry().size() - size();
    m_frameWhenPlaced = frame;
    // Until the window manager frames the window its frame is unknown and counted as none
    if (frame.isNull())
        m_unframedPlace = outer;
    else
        m_unframedPlace.reset();
    move(outer.topLeft());
    resize(outer.size() - frame);
}

void BrowserWidget::placeAgainOnceFramed()
{
    if (m_unframedPlace && frameGeometry().size() - size() != m_frameWhenPlaced)
        placeFrame(*std::exchange(m_unframedPlace, std::nullopt));
}

void BrowserWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeAgainOnceFramed();
}

void BrowserWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAgainOnceFramed();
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
    showTitle();
    if (m_awaitingStart)
        return;
    m_loaded = true;
    m_loadSucceeded = ok;
    if (m_events)
        m_events->pageLoaded(m_view->url(), ok);
}

} // namespace kinscope
