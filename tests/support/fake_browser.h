#pragma once

// A browser window, a keyring and a downloader that follow a script and record what they were
// asked, for logic tests without a web engine.

#include "shell/browser_window.h"
#include "shell/secret_store.h"
#include "shell/settings_store.h"
#include "shell/version_check.h"

#include <QFileDevice>
#include <QHash>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kinscope::test {

class FakeBrowserWindow : public BrowserWindow
{
public:
    explicit FakeBrowserWindow(BrowserEvents& events) : m_events(events) {}
    ~FakeBrowserWindow() override { *m_alive = false; }
    FakeBrowserWindow(const FakeBrowserWindow&) = delete;
    FakeBrowserWindow& operator=(const FakeBrowserWindow&) = delete;

    // Where a navigation ends up, asked at each navigate; an empty address never finishes.
    std::function<QUrl(const QUrl&)> landing = [](const QUrl& address) { return address; };
    // Called after each keystroke batch and each form action, to let a test move the page on.
    std::function<void(const QString&)> onKeys;
    std::function<void(const QString&)> onFormAction;

    QStringList navigations;
    QStringList keys; // "text:..." or "key:Tab" / "key:Enter"
    QUrl location;
    QString title;
    bool loaded = true;
    bool succeeded = true;
    bool visible = false;
    bool focusable = true; // whether focusPage succeeds
    QRect frame;
    // The names of the form elements the page has, and what was done to them, in order:
    // "name=value" for a value, "name#index" for a list's entry, "click:name".
    QStringList formElements;
    QStringList formActions;
    // What readPageText gives: the text of the page shown, nothing as when the page cannot
    // answer.
    std::optional<QString> page = QString();

    // Finishes a page load at address as the web engine would report it.
    void land(const QUrl& address)
    {
        location = address;
        loaded = true;
        m_events.pageLoaded(address, succeeded);
    }

    void navigate(const QUrl& address) override
    {
        navigations << address.toString();
        loaded = false;
        m_events.pageLoadStarted();
        const QUrl target = landing(address);
        // As the web engine does, a navigation replaces one still under way, whose end is
        // never reported
        const int navigation = ++m_navigation;
        if (!target.isEmpty())
            later([this, target, navigation] {
                if (navigation == m_navigation)
                    land(target);
            });
    }
    void setVisible(bool show) override
    {
        visible = show;
        if (show)
            m_events.windowShown();
    }
    bool isVisible() const override { return visible; }
    QUrl url() const override { return location; }
    QString pageTitle() const override { return title; }
    bool isLoaded() const override { return loaded; }
    bool loadSucceeded() const override { return succeeded; }
    void readPageText(TextAnswer answer) override
    {
        later([this, answer] { answer(page); });
    }
    void readElementValue(const QString&, TextAnswer answer) override
    {
        later([answer] { answer(std::nullopt); });
    }
    void setElementValue(const QString& name, const QString& value, DoneAnswer done) override
    {
        formAction(name, name + u'=' + value, std::move(done));
    }
    void setSelectedIndex(const QString& name, int index, DoneAnswer done) override
    {
        formAction(name, name + u'#' + QString::number(index), std::move(done));
    }
    void clickElement(const QString& name, DoneAnswer done) override
    {
        formAction(name, u"click:"_qs + name, std::move(done));
    }
    QRect geometry() const override { return frame; }
    void setGeometry(const QRect& pixels) override { frame = pixels; }
    void close() override
    {
        *m_alive = false;
        visible = false;
        m_events.windowClosed();
    }
    void focusPage(DoneAnswer done) override
    {
        later([this, done] { done(focusable); });
    }
    bool sendText(const QString& text) override
    {
        record(u"text:"_qs + text);
        return true;
    }
    bool sendKey(BrowserKey key) override
    {
        record(key == BrowserKey::Tab ? u"key:Tab"_qs : u"key:Enter"_qs);
        return true;
    }
    void afterKeys(DoneAnswer done) override
    {
        later([done] { done(true); });
    }

private:
    // As the web engine answers: from the event loop, and never once the window has gone.
    void later(std::function<void()> answer)
    {
        QTimer::singleShot(0, [alive = m_alive, answer = std::move(answer)] {
            if (*alive)
                answer();
        });
    }
    // The page has the write as it is asked for; the answer comes later.
    void formAction(const QString& name, const QString& entry, DoneAnswer done)
    {
        const bool found = formElements.contains(name);
        if (found) {
            formActions << entry;
            if (onFormAction)
                onFormAction(entry);
        }
        later([found, done] { done(found); });
    }
    void record(const QString& entry)
    {
        keys << entry;
        if (onKeys)
            onKeys(entry);
    }

    BrowserEvents& m_events;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_navigation = 0;
};

class FakeBrowserFactory : public BrowserFactory
{
public:
    FakeBrowserWindow* last = nullptr; // the newest window; it may have gone
    int created = 0;
    QStringList separate;
    std::function<void(FakeBrowserWindow&)> prepare;

    std::unique_ptr<BrowserWindow> createWindow(BrowserEvents& events) override
    {
        auto window = std::make_unique<FakeBrowserWindow>(events);
        if (prepare)
            prepare(*window);
        last = window.get();
        ++created;
        return window;
    }
    void openSeparateWindow(const QUrl& address) override { separate << address.toString(); }
};

class FakeSecretStore : public SecretStore
{
public:
    QHash<QString, QString> secrets;
    bool available = true;

    Result readSecret(const QString& key) override
    {
        if (!available)
            return {Status::Unavailable, {}, u"no keyring"_qs};
        if (!secrets.contains(key))
            return {Status::NotFound, {}, {}};
        return {Status::Ok, secrets.value(key), {}};
    }
    Result writeSecret(const QString& key, const QString& secret) override
    {
        if (!available)
            return {Status::Unavailable, {}, u"no keyring"_qs};
        secrets.insert(key, secret);
        return {Status::Ok, {}, {}};
    }
    Result removeSecret(const QString& key) override
    {
        if (!available)
            return {Status::Unavailable, {}, u"no keyring"_qs};
        secrets.remove(key);
        return {Status::Ok, {}, {}};
    }
};

// Settings in memory, as "section/key" -> text.
class MemorySettings : public SettingsStore
{
public:
    QHash<QString, QString> values;

    QString value(QStringView section, QStringView key, QStringView defaultValue) const override
    {
        return values.value(path(section, key), defaultValue.toString());
    }
    void setValue(QStringView section, QStringView key, const QString& value) override
    {
        values.insert(path(section, key), value);
    }
    void removeSection(QStringView section) override
    {
        const QString prefix = section.toString() + u'/';
        values.removeIf([&](QHash<QString, QString>::iterator entry) {
            return entry.key().startsWith(prefix);
        });
    }

private:
    static QString path(QStringView section, QStringView key)
    {
        return section.toString() + u'/' + key.toString();
    }
};

class FakeDownloader : public Downloader
{
public:
    DownloadOutcome outcome = DownloadOutcome::Done;
    QByteArray contents;
    QStringList addresses;
    QString lastFile; // the file the download went into

    void download(const QUrl& address, QIODevice& file,
                  std::function<void(DownloadOutcome)> done) override
    {
        addresses << address.toString();
        if (auto* named = qobject_cast<QFileDevice*>(&file))
            lastFile = named->fileName();
        file.write(contents);
        QTimer::singleShot(0, [done = std::move(done), outcome = outcome] { done(outcome); });
    }
};

} // namespace kinscope::test
