#pragma once

// The research log's questions as Qt dialogs over the main window.

#include "research/research_log.h"
#include "ui/qt_platform.h"

namespace kinscope {

class QtResearchPrompts : public ResearchPrompts, public DialogOwner
{
public:
    // Search Once (cmdSearchOnce), Always for This File (cmdAlwaysForFile) and Cancel
    // (cmdCancel), Cancel the default: a slip of the Enter key sends nothing.
    GuardAnswer askLiving(const QString& title, const QString& text) override;
    std::optional<int> chooseFile(const QString& title, const QString& text,
                                  const QStringList& paths) override;
    void warn(const QString& title, const QString& text) override;
};

} // namespace kinscope
