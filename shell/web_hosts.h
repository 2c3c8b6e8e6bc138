#pragma once

// Web origins from the "Hosts" section, and the comparisons the browser waits rely on.

#include "shell/settings_store.h"

#include <QUrl>

#include <chrono>
#include <optional>

namespace kinscope {

// "scheme://host[:port]" with scheme http or https and nothing after the port but an optional
// "/"; anything else (a path, a query, user details, another scheme) is no origin.
std::optional<QUrl> originFromText(const QString& text);

// The origin a Hosts key holds; a value that is no origin reads as the key's default, as a
// missing one does.
QUrl readOrigin(const SettingsStore& store, const SettingKey& key);

// The origin followed by pathAndQuery ("/path?query"), the query kept as written.
QUrl addressOn(const QUrl& origin, const QString& pathAndQuery);

// The host is familysearch.org or one of its subdomains.
bool isFamilySearchHost(const QUrl& origin);
// The host is this machine: "localhost" or a loopback address.
bool isLoopbackHost(const QUrl& origin);

// Same scheme, host and port (a missing port counts as the scheme's own).
bool sameOrigin(const QUrl& a, const QUrl& b);

// Same address once both are in the form a browser reports: an empty path reads as "/", and
// characters the browser escapes compare equal to their escaped form.
bool sameAddress(const QUrl& a, const QUrl& b);

// The bound of every wait for a page (PageWaitSeconds, at least one second).
std::chrono::milliseconds pageWaitLimit(const SettingsStore& store);

} // namespace kinscope
