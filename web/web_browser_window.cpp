#include "web/web_browser_window.h"

#include "shell/qt_ownership.h"
#include "web/browser_widget.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace kinscope {

namespace {

// Runs work once, after delay, unless context goes first. A timer of its own rather than
// QTimer::singleShot, whose slot object the static analyser loses track of.
void runLater(QObject* context, std::chrono::milliseconds delay, std::function<void()> work)
{
    auto* timer = makeChild<QTimer>(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work = std::move(work)] {
        timer->deleteLater();
        work();
    });
    timer->start(delay);
}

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

// One answer of the page, given at most once and only while the handle lives. An answer that
// comes inside the call that asked is passed on from the event loop instead.
template <typename Value> class PageCall
{
public:
    using Answer = std::function<void(const Value&)>;

    PageCall(Answer answer, std::shared_ptr<bool> alive)
        : m_answer(std::move(answer)), m_alive(std::move(alive))
    {}

    bool answered() const { return m_answered || !*m_alive; }
    void give(const Value& value)
    {
        if (answered())
            return;
        if (m_asking) {
            runLater(qApp, {}, [call = m_self.lock(), value] {
                if (call)
                    call->give(value);
            });
            return;
        }
        m_answered = true;
        m_answer(value);
    }
    // Marks the stretch inside the asking call.
    void asking(bool inside) { m_asking = inside; }

    static std::shared_ptr<PageCall> make(Answer answer, std::shared_ptr<bool> alive)
    {
        auto call = std::make_shared<PageCall>(std::move(answer), std::move(alive));
        call->m_self = call;
        return call;
    }

private:
    Answer m_answer;
    std::shared_ptr<bool> m_alive;
    std::weak_ptr<PageCall> m_self;
    bool m_answered = false;
    bool m_asking = false;
};

} // namespace

WebBrowserWindow::WebBrowserWindow(BrowserEvents& events, std::chrono::milliseconds answerLimit)
    : m_widget(makeChild<BrowserWidget>(&events)), m_answerLimit(answerLimit)
{}

WebBrowserWindow::~WebBrowserWindow()
{
    *m_alive = false;
    if (!m_widget)
        return;
    m_widget->detach();
    m_widget->hide();
    // This handle may be let go inside the window's own close event, so the window goes later
    m_widget->deleteLater();
}

void WebBrowserWindow::navigate(const QUrl& address)
{
    if (m_widget)
        m_widget->navigate(address);
}

void WebBrowserWindow::setVisible(bool visible)
{
    if (m_widget)
        m_widget->setVisible(visible);
}

bool WebBrowserWindow::isVisible() const
{
    return m_widget && m_widget->isVisible();
}

QUrl WebBrowserWindow::url() const
{
    return m_widget ? m_widget->view()->url() : QUrl();
}

QString WebBrowserWindow::pageTitle() const
{
    return m_widget ? m_widget->view()->title() : QString();
}

bool WebBrowserWindow::isLoaded() const
{
    return m_widget && m_widget->isLoaded();
}

bool WebBrowserWindow::loadSucceeded() const
{
    return m_widget && m_widget->loadSucceeded();
}

void WebBrowserWindow::answerLater(ScriptAnswer answer)
{
    runLater(qApp, {}, [alive = m_alive, answer = std::move(answer)] {
        if (*alive)
            answer(std::nullopt);
    });
}

void WebBrowserWindow::evaluate(const QString& script, ScriptAnswer answer)
{
    if (!m_widget || m_widget->closed()) {
        answerLater(std::move(answer));
        return;
    }
    const auto call = PageCall<std::optional<QVariant>>::make(std::move(answer), m_alive);
    call->asking(true);
    m_widget->view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                            [call](const QVariant& result) { call->give(result); });
    call->asking(false);
    runLater(m_widget, m_answerLimit, [call] { call->give(std::nullopt); });
}

void WebBrowserWindow::onElement(const QString& name, const QString& body, const QVariant& argument,
                                 ScriptAnswer answer)
{
    // As the page's document.all(name) finds it: by name first, then by id
    const QString script = u"(function(name, argument) {"
                           u" var e = document.getElementsByName(name)[0]"
                           u" || document.getElementById(name);"
                           u" if (!e) return null; "_qs +
                           body + u" })("_qs + scriptLiteral(name) + u", "_qs +
                           scriptLiteral(argument) + u")"_qs;
    evaluate(script, [answer = std::move(answer)](const std::optional<QVariant>& result) {
        if (!result || result->isNull() || !result->isValid())
            answer(std::nullopt);
        else
            answer(result);
    });
}

void WebBrowserWindow::onElementDone(const QString& name, const QString& body,
                                     const QVariant& argument, DoneAnswer done)
{
    onElement(name, body, argument,
              [done = std::move(done)](const std::optional<QVariant>& r) { done(r.has_value()); });
}

void WebBrowserWindow::readPageText(TextAnswer answer)
{
    evaluate(u"document.documentElement ? document.documentElement.innerText : ''"_qs,
             [answer = std::move(answer)](const std::optional<QVariant>& text) {
                 if (!text) {
                     answer(std::nullopt);
                     return;
                 }
                 QString lines = text->toString();
                 lines.replace(u"\r\n"_qs, u"\n"_qs);
                 lines.replace(u'\r', u'\n');
                 lines.replace(u"\n"_qs, u"\r\n"_qs);
                 answer(lines);
             });
}

void WebBrowserWindow::readElementValue(const QString& name, TextAnswer answer)
{
    onElement(name, u"return e.value === undefined ? null : String(e.value);"_qs, {},
              [answer = std::move(answer)](const std::optional<QVariant>& value) {
                  answer(value ? std::optional<QString>(value->toString()) : std::nullopt);
              });
}

void WebBrowserWindow::setElementValue(const QString& name, const QString& value, DoneAnswer done)
{
    onElementDone(name, u"e.value = argument; return true;"_qs, value, std::move(done));
}

void WebBrowserWindow::setSelectedIndex(const QString& name, int index, DoneAnswer done)
{
    onElementDone(name, u"e.selectedIndex = argument; return true;"_qs, index, std::move(done));
}

void WebBrowserWindow::clickElement(const QString& name, DoneAnswer done)
{
    onElementDone(name, u"e.click(); return true;"_qs, {}, std::move(done));
}

QRect WebBrowserWindow::geometry() const
{
    return m_widget ? m_widget->frameGeometry() : QRect();
}

void WebBrowserWindow::setGeometry(const QRect& pixels)
{
    if (m_widget)
        m_widget->placeFrame(pixels);
}

void WebBrowserWindow::close()
{
    if (m_widget)
        m_widget->close(); // windowClosed may end this handle; nothing may follow
}

QWidget* WebBrowserWindow::keyTarget() const
{
    return m_widget ? m_widget->view()->focusProxy() : nullptr;
}

void WebBrowserWindow::focusPage(DoneAnswer done)
{
    const auto call = PageCall<bool>::make(std::move(done), m_alive);
    QWidget* const target = keyTarget();
    if (!target || m_widget->closed()) {
        call->asking(true);
        call->give(false);
        call->asking(false);
        return;
    }
    runLater(m_widget, m_answerLimit, [call] { call->give(false); });
    m_widget->activateWindow();
    m_widget->raise();
    m_widget->view()->setFocus();
    // The view's focus reaches the page's renderer by a path of its own, and the page focuses
    // its field (autofocus, its own script) only as it next renders, so the page is asked
    // whether a field of it has the focus, and asked again shortly while none has.
    auto ask = std::make_shared<std::function<void()>>();
    *ask = [this, call, alive = m_alive, weak = std::weak_ptr(ask)] {
        if (!*alive || call->answered())
            return;
        evaluate(u"document.hasFocus() && !!document.activeElement"
                 u" && document.activeElement !== document.body"_qs,
                 [this, call, alive, self = weak.lock()](const std::optional<QVariant>& focused) {
                     if (!*alive || call->answered())
                         return;
                     if (focused && focused->toBool())
                         call->give(true);
                     else
                         runLater(m_widget, std::chrono::milliseconds(20), [self] { (*self)(); });
                 });
    };
    // The window becomes active, and the view takes the focus, only once the window system says
    // so; keys sent before that reach a page that drops them.
    if (target->hasFocus()) {
        (*ask)();
        return;
    }
    auto* watch = makeChild<QObject>(m_widget);
    runLater(watch, m_answerLimit, [watch] { watch->deleteLater(); });
    QObject::connect(qApp, &QApplication::focusChanged, watch,
                     [watch, target, ask](QWidget*, QWidget* now) {
                         if (now != target)
                             return;
                         watch->deleteLater();
                         (*ask)();
                     });
}

bool WebBrowserWindow::sendText(const QString& text)
{
    QWidget* const target = keyTarget();
    if (!target)
        return false;
    for (const char32_t codePoint : text.toUcs4()) {
        sendKeyEvents(target, keyOf(codePoint), QString::fromUcs4(&codePoint, 1));
        if (!m_widget)
            return false;
    }
    return true;
}

bool WebBrowserWindow::sendKey(BrowserKey key)
{
    QWidget* const target = keyTarget();
    if (!target)
        return false;
    if (key == BrowserKey::Tab)
        sendKeyEvents(target, Qt::Key_Tab, u"\t"_qs);
    else
        sendKeyEvents(target, Qt::Key_Return, u"\r"_qs);
    return true;
}

void WebBrowserWindow::afterKeys(DoneAnswer done)
{
    // The page has had the keys once it answers a call made after them
    evaluate(u"0"_qs, [done = std::move(done)](const std::optional<QVariant>& answer) {
        done(answer.has_value());
    });
}

WebBrowserFactory::WebBrowserFactory(std::chrono::milliseconds answerLimit)
    : m_answerLimit(answerLimit)
{}

std::unique_ptr<BrowserWindow> WebBrowserFactory::createWindow(BrowserEvents& events)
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
