/*
 * Parses and compares web origins for the browser's waits. originFromText accepts only a bare http
 * or https origin and strips its path, and readOrigin falls back to the key's default text.
 * sameOrigin fills in default ports before comparing. sameAddress normalizes path segments,
 * fragments and empty paths before comparing encoded text.
 */
#include "shell/web_hosts.h"

#include <QHostAddress>

#include <algorithm>

namespace kinscope {

namespace {

int effectivePort(const QUrl& url)
{
    // url.port returns the given default when the address names no port. Any scheme other than
    // https counts as 80.
    return url.port(url.scheme() == u"https" ? 443 : 80);
}

QUrl browserForm(const QUrl& url)
{
    QUrl form = url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
    if (form.path().isEmpty())
        form.setPath(u"/"_qs);
    return form;
}

} // namespace

std::optional<QUrl> originFromText(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const bool webScheme = url.scheme() == u"https" || url.scheme() == u"http";
    if (!url.isValid() || !webScheme || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        url.hasQuery() || url.hasFragment() || (!url.path().isEmpty() && url.path() != u"/"))
        return std::nullopt;
    return url.adjusted(QUrl::RemovePath);
}

QUrl readOrigin(const SettingsStore& store, const SettingKey& key)
{
    if (const auto origin = originFromText(readText(store, key)))
        return *origin;
    // The default is dereferenced unchecked, so every key's default text must itself pass
    // originFromText.
    return *originFromText(key.defaultText.toString());
}

QUrl addressOn(const QUrl& origin, const QString& pathAndQuery)
{
    // The origin carries no path, so pathAndQuery is joined as text and must begin with "/".
    // Tolerant parsing keeps the query as written.
    return QUrl(origin.toString(QUrl::FullyEncoded) + pathAndQuery, QUrl::TolerantMode);
}

bool isFamilySearchHost(const QUrl& origin)
{
    const QString host = origin.host();
    // The leading dot keeps a host such as "notfamilysearch.org" from matching.
    return host == u"familysearch.org" || host.endsWith(u".familysearch.org");
}

bool isLoopbackHost(const QUrl& origin)
{
    const QString host = origin.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && effectivePort(a) == effectivePort(b);
}

bool sameAddress(const QUrl& a, const QUrl& b)
{
    return browserForm(a).toString(QUrl::FullyEncoded) ==
           browserForm(b).toString(QUrl::FullyEncoded);
}

std::chrono::milliseconds pageWaitLimit(const SettingsStore& store)
{
    // A stored zero or negative count still gives a one-second bound.
    return std::chrono::seconds(std::max(1, readWholeNumber(store, Setting::PageWaitSeconds)));
}

} // namespace kinscope
