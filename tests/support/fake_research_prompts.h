#pragma once

// The research log's questions, answered from a script and recorded.

#include "research/research_log.h"

#include <QStringList>

#include <deque>

namespace kinscope::test {

class FakeResearchPrompts : public ResearchPrompts
{
public:
    QStringList asked;  // the guard's questions, "title|text"
    QStringList warned; // "title|text"
    QStringList offeredFiles;
    std::deque<GuardAnswer> answers;
    GuardAnswer unanswered = GuardAnswer::Cancel; // the answer once answers is used up
    std::optional<int> chosenFile;

    GuardAnswer askLiving(const QString& title, const QString& text) override
    {
        asked << title + u'|' + text;
        if (answers.empty())
            return unanswered;
        const GuardAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<int> chooseFile(const QString&, const QString&, const QStringList& paths) override
    {
        offeredFiles = paths;
        return chosenFile;
    }
    void warn(const QString& title, const QString& text) override { warned << title + u'|' + text; }
};

} // namespace kinscope::test
