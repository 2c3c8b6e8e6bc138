#include "web/web_browser_window.h"

#include "shell/qt_ownership.h"
#include "web/browser_widget.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace kinscope {

namespace {

// The JavaScript literal of a value, so that no name or text can change the script around it.
QString scriptLiteral(const QVariant& value)
{
    const QByteArray array =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

Qt::Key keyOf(char32_t codePoint)
{
    if (codePoint >= U'a' && codePoint <= U'z')
        return static_cast<Qt::Key>(Qt::Key_A + (codePoint - U'a'));
    if (codePoint < 0x80)
        return static_cast<Qt::Key>(codePoint); // Qt's codes of the other ASCII keys
    return Qt::Key_unknown;
}

void sendKeyEvents(QObject* target, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

WebBrowserWindow::WebBrowserWindow(BrowserEvents& events, std::chrono::milliseconds answerLimit)
    : m_widget(makeChild<BrowserWidget>(&events)), m_answerLimit(answerLimit)
{}

WebBrowserWindow::~WebBrowserWindow()
{
    if (!m_widget)
        return;
    m_widget->detach();
    m_widget->hide();
    // This handle may be let go inside the window's own close event, so the window goes later
    m_widget->deleteLater();
}

void WebBrowserWindow::Navigate(const QUrl& address)
{
    if (m_widget)
        m_widget->navigate(address);
}

void WebBrowserWindow::setVisible(bool visible)
{
    if (m_widget)
        m_widget->setVisible(visible);
}

bool WebBrowserWindow::Visible() const
{
    return m_widget && m_widget->isVisible();
}

QUrl WebBrowserWindow::LocationURL() const
{
    return m_widget ? m_widget->view()->url() : QUrl();
}

QString WebBrowserWindow::pageTitle() const
{
    return m_widget ? m_widget->view()->title() : QString();
}

int WebBrowserWindow::ReadyState() const
{
    return m_widget ? m_widget->readyState() : 0;
}

bool WebBrowserWindow::LoadSucceeded() const
{
    return m_widget && m_widget->loadSucceeded();
}

std::optional<QVariant> WebBrowserWindow::evaluate(const QString& script)
{
    // Only locals from here on: the user may close the window while the page answers, and
    // its owner may then let go of this handle before the wait is over.
    const QPointer<BrowserWidget> widget = m_widget;
    if (!widget || widget->closed())
        return std::nullopt;
    // Shared with the callback, which may arrive after this wait has given up
    auto answer = std::make_shared<std::optional<QVariant>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    widget->view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                          [answer, waiting](const QVariant& result) {
                                              *answer = result;
                                              if (waiting)
                                                  waiting->quit();
                                          });
    QObject::connect(widget, &BrowserWidget::closing, &loop, &QEventLoop::quit);
    const QDeadlineTimer deadline(m_answerLimit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &widget, &deadline] {
        if (!widget || widget->closed() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(20);
    if (!answer->has_value())
        loop.exec();
    return *answer;
}

std::optional<QVariant> WebBrowserWindow::onElement(const QString& name, const QString& body,
                                                    const QVariant& argument)
{
    // As the page's document.all(name) finds it: by name first, then by id
    const QString script = u"(function(name, argument) {"
                           u" var e = document.getElementsByName(name)[0]"
                           u" || document.getElementById(name);"
                           u" if (!e) return null; "_qs +
                           body + u" })("_qs + scriptLiteral(name) + u", "_qs +
                           scriptLiteral(argument) + u")"_qs;
    auto result = evaluate(script);
    if (!result || result->isNull() || !result->isValid())
        return std::nullopt;
    return result;
}

std::optional<QString> WebBrowserWindow::pageText()
{
    const auto text = evaluate(u"document.documentElement ? document.documentElement.innerText"
                               u" : ''"_qs);
    if (!text)
        return std::nullopt;
    QString lines = text->toString();
    lines.replace(u"\r\n"_qs, u"\n"_qs);
    lines.replace(u'\r', u'\n');
    lines.replace(u"\n"_qs, u"\r\n"_qs);
    return lines;
}

std::optional<QString> WebBrowserWindow::elementValue(const QString& name)
{
    const auto value =
        onElement(name, u"return e.value === undefined ? null : String(e.value);"_qs);
    if (!value)
        return std::nullopt;
    return value->toString();
}

bool WebBrowserWindow::setElementValue(const QString& name, const QString& value)
{
    return onElement(name, u"e.value = argument; return true;"_qs, value).has_value();
}

bool WebBrowserWindow::setSelectedIndex(const QString& name, int index)
{
    return onElement(name, u"e.selectedIndex = argument; return true;"_qs, index).has_value();
}

bool WebBrowserWindow::clickElement(const QString& name)
{
    return onElement(name, u"e.click(); return true;"_qs).has_value();
}

QRect WebBrowserWindow::geometry() const
{
    return m_widget ? m_widget->frameGeometry() : QRect();
}

void WebBrowserWindow::setGeometry(const QRect& pixels)
{
    if (!m_widget)
        return;
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    m_widget->move(pixels.topLeft());
    m_widget->resize(pixels.size() - frame);
}

void WebBrowserWindow::Quit()
{
    if (m_widget)
        m_widget->close(); // OnQuit may end this handle; nothing may follow
}

void WebBrowserWindow::sendText(const QString& text)
{
    if (!m_widget)
        return;
    m_widget->activateWindow();
    m_widget->view()->setFocus();
    QWidget* const target = m_widget->view()->focusProxy();
    if (!target)
        return;
    for (const char32_t codePoint : text.toUcs4()) {
        sendKeyEvents(target, keyOf(codePoint), QString::fromUcs4(&codePoint, 1));
        if (!m_widget)
            return;
    }
    evaluate(u"0"_qs); // the page has had the keys once it answers
}

void WebBrowserWindow::sendKey(BrowserKey key)
{
    if (!m_widget)
        return;
    m_widget->activateWindow();
    m_widget->view()->setFocus();
    QWidget* const target = m_widget->view()->focusProxy();
    if (!target)
        return;
    if (key == BrowserKey::Tab)
        sendKeyEvents(target, Qt::Key_Tab, u"\t"_qs);
    else
        sendKeyEvents(target, Qt::Key_Return, u"\r"_qs);
    evaluate(u"0"_qs);
}

WebBrowserFactory::WebBrowserFactory(std::chrono::milliseconds answerLimit)
    : m_answerLimit(answerLimit)
{}

std::unique_ptr<BrowserWindow> WebBrowserFactory::CreateBrowserWindow(BrowserEvents& events)
{
    return std::make_unique<WebBrowserWindow>(events, m_answerLimit);
}

void WebBrowserFactory::openSeparateWindow(const QUrl& address)
{
    auto* window = makeChild<BrowserWidget>(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->navigate(address);
    window->show();
}

QByteArray quietChromiumFlags()
{
    return QByteArrayLiteral("--disable-background-networking --disable-component-update "
                             "--disable-domain-reliability --disable-sync "
                             "--no-default-browser-check --no-first-run "
                             "--disable-features=OptimizationHints,Translate "
                             "--dns-prefetch-disable");
}

} // namespace kinscope
