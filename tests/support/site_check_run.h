#pragma once

// A site check run to its end, for the tests that judge its outcomes.

#include "shell/site_check.h"
#include "tests/support/bounds.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <vector>

namespace kinscope::test {

// The outcomes of checking probes, in order; nothing when the check did not end.
inline std::optional<QList<SiteOutcome>> runToTheEnd(SiteCheck& check,
                                                     std::vector<SiteProbe> probes)
{
    QSignalSpy checked(&check, &SiteCheck::checked);
    QSignalSpy finished(&check, &SiteCheck::finished);
    check.start(std::move(probes));
    if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, kEventBound))
        return std::nullopt;
    QList<SiteOutcome> outcomes;
    for (const QList<QVariant>& signal : checked)
        outcomes << signal.at(1).value<SiteOutcome>();
    return outcomes;
}

} // namespace kinscope::test
