#pragma once

// Every platform service a session takes, as the fakes a test scripts and reads back. A test
// makes a fresh set for each case, so nothing one case scripted or recorded reaches the next.

#include "shell/session.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_research_prompts.h"
#include "tests/support/fake_services.h"

#include <QTemporaryDir>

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
    // Searches go ahead unless a test scripts the guard's answers: most tests are about what
    // a search sends, not whether.
    FakeResearchPrompts research = [] {
        FakeResearchPrompts agreeing;
        agreeing.unanswered = GuardAnswer::SearchOnce;
        return agreeing;
    }();
    // The research log's database, a file of the test's own.
    QTemporaryDir researchDir;

    Services services() { return services(settings, browsers); }
    // With a settings store of the test's own, such as one over an INI file on disk.
    Services services(SettingsStore& store) { return services(store, browsers); }
    // With a real browser window factory as well.
    Services services(SettingsStore& store, BrowserFactory& factory)
    {
        return {store,      prompts,  files,
                desktop,    factory,  secrets,
                downloader, research, researchDir.filePath(u"research.sqlite"_qs)};
    }
};

} // namespace kinscope::test
