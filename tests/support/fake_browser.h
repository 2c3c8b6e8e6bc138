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

    // Where a navigation ends up, asked at each Navigate; an empty address never finishes.
    std::function<QUrl(const QUrl&)> landing = [](const QUrl& address) { return address; };
    // Called after each keystroke batch, to let a test move the page on.
    std::function<void(const QString&)> afterKeys;

    QStringList navigations;
    QStringList keys; // "text:..." or "key:Tab" / "key:Enter"
    QUrl location;
    QString title;
    int readyState = ReadyStateComplete;
    bool succeeded = true;
    bool visible = false;
    QRect frame;
    // The names of the form elements the page has, and what was done to them, in order:
    // "name=value" for a value, "name#index" for a list's entry, "click:name".
    QStringList formElements;
    QStringList formActions;
    // What pageText() gives: the text of the page shown, nothing as when the page cannot answer.
    std::optional<QString> page = QString();

    // Finishes a page load at address as the web engine would report it.
    void land(const QUrl& address)
    {
        location = address;
        readyState = ReadyStateComplete;
        m_events.DownloadComplete();
    }

    void Navigate(const QUrl& address) override
    {
        navigations << address.toString();
        readyState = ReadyStateLoading;
        m_events.DownloadBegin();
        const QUrl target = landing(address);
        if (!target.isEmpty())
            QTimer::singleShot(0, [this, alive = m_alive, target] {
                if (*alive)
                    land(target);
            });
    }
    void setVisible(bool show) override
    {
        visible = show;
        if (show)
            m_events.OnVisible();
    }
    bool Visible() const override { return visible; }
    QUrl LocationURL() const override { return location; }
    QString pageTitle() const override { return title; }
    int ReadyState() const override { return readyState; }
    bool LoadSucceeded() const override { return succeeded; }
    std::optional<QString> pageText() override { return page; }
    std::optional<QString> elementValue(const QString&) override { return std::nullopt; }
    bool setElementValue(const QString& name, const QString& value) override
    {
        return formAction(name, name + u'=' + value);
    }
    bool setSelectedIndex(const QString& name, int index) override
    {
        return formAction(name, name + u'#' + QString::number(index));
    }
    bool clickElement(const QString& name) override
    {
        return formAction(name, u"click:"_qs + name);
    }
    QRect geometry() const override { return frame; }
    void setGeometry(const QRect& pixels) override { frame = pixels; }
    void Quit() override
    {
        *m_alive = false;
        visible = false;
        m_events.OnQuit();
    }
    void sendText(const QString& text) override { record(u"text:"_qs + text); }
    void sendKey(BrowserKey key) override
    {
        record(key == BrowserKey::Tab ? u"key:Tab"_qs : u"key:Enter"_qs);
    }

private:
    bool formAction(const QString& name, const QString& entry)
    {
        if (!formElements.contains(name))
            return false;
        formActions << entry;
        return true;
    }
    void record(const QString& entry)
    {
        keys << entry;
        if (afterKeys)
            afterKeys(entry);
    }

    BrowserEvents& m_events;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class FakeBrowserFactory : public BrowserFactory
{
public:
    FakeBrowserWindow* last = nullptr; // the newest window; it may have gone
    int created = 0;
    QStringList separate;
    std::function<void(FakeBrowserWindow&)> prepare;

    std::unique_ptr<BrowserWindow> CreateBrowserWindow(BrowserEvents& events) override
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

    DownloadOutcome downloadToFile(const QUrl& address, QIODevice& file) override
    {
        addresses << address.toString();
        if (auto* named = qobject_cast<QFileDevice*>(&file))
            lastFile = named->fileName();
        file.write(contents);
        return outcome;
    }
};

} // namespace kinscope::test
