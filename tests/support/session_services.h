#pragma once

// Every platform service a session takes, as the fakes a test scripts and reads back. A test
// makes a fresh set for each case, so nothing one case scripted or recorded reaches the next.

#include "shell/session.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_services.h"

namespace kinscope::test {

struct FakeSessionServices
{
    MemorySettings settings;
    FakePrompts prompts;
    FakeFiles files;
    FakeDesktop desktop;
    FakeBrowserFactory browsers;
    FakeSecretStore secrets;
    FakeDownloader downloader;

    Services services() { return services(settings, browsers); }
    // With a settings store of the test's own, such as one over an INI file on disk.
    Services services(SettingsStore& store) { return services(store, browsers); }
    // With a real browser window factory as well.
    Services services(SettingsStore& store, BrowserFactory& factory)
    {
        return {store, prompts, files, desktop, factory, secrets, downloader};
    }
};

} // namespace kinscope::test
