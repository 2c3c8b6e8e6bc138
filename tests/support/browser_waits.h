#pragma once

// Waiting in a test for what the browser and the sign-on report later, from the event loop.

#include "shell/browser.h"
#include "shell/sign_on.h"
#include "tests/support/bounds.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace kinscope::test {

// The browser's bounded wait for address, run to its end.
inline std::optional<PageWait> waitForPage(Browser& browser, const QUrl& address,
                                           std::chrono::milliseconds limit)
{
    std::optional<PageWait> result;
    QObject context;
    browser.waitForPage(&context, address, limit, [&](PageWait ended) { result = ended; });
    static_cast<void>(QTest::qWaitFor([&] { return result.has_value(); }, kEventBound));
    return result;
}

// Runs start, a sign-on command, and waits for its end: whether everything was typed.
template <typename Start> bool signOnEnds(SignOn& signOn, Start start)
{
    QSignalSpy ended(&signOn, &SignOn::signOnEnded);
    start();
    if (ended.isEmpty() && !ended.wait(kEventBound))
        return false;
    return ended.size() == 1 && ended.at(0).at(0).toBool();
}

} // namespace kinscope::test
