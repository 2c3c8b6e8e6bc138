/*
 * Stands in for dialogs, file pickers and desktop actions. Each fake appends what it was asked to
 * a public list and answers from a queue the test fills beforehand, using up one entry per call.
 * Once a queue runs dry, the fake falls back to a fixed answer: confirm agrees, askText cancels,
 * and file dialogs return an empty path.
 */
#pragma once

// Platform services that answer from scripts and record what they were asked.

#include "shell/prompts.h"

#include <QStringList>

#include <deque>

namespace kinscope::test {

class FakePrompts : public Prompts
{
public:
    QStringList shown; // "title|text"
    std::deque<bool> answers;
    std::deque<QString> texts; // a null text cancels

    // Every question is recorded, including one answered by the default, so a test can count how
    // many were asked.
    bool confirm(const QString& title, const QString& text) override
    {
        shown << title + u'|' + text;
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void warn(const QString& title, const QString& text) override { shown << title + u'|' + text; }
    void inform(const QString& title, const QString& text) override
    {
        shown << title + u'|' + text;
    }
    void notify(const QString& title, const QString& text) override
    {
        shown << title + u'|' + text;
        notified << title;
    }
    QStringList notified; // titles of the messages with an information icon
    QStringList offered;  // the text each question started from
    std::optional<QString> askText(const QString&, const QString&, const QString& start) override
    {
        offered << start;
        // A null entry cancels just as an empty queue does, while an empty but non-null text comes
        // back as a real answer.
        const QString text = texts.empty() ? QString() : texts.front();
        if (!texts.empty())
            texts.pop_front();
        if (text.isNull())
            return std::nullopt;
        return text;
    }
};

class FakeFiles : public FileDialogs
{
public:
    std::deque<QString> paths;
    QString filter;
    QString folder;
    // Open and save dialogs take from the same paths queue, so a test that scripts both must list
    // the paths in the order the dialogs appear.
    QString openFileName(const QString&, const QString& f, const QString& start) override
    {
        filter = f;
        folder = start;
        if (paths.empty())
            return {};
        const QString path = paths.front();
        paths.pop_front();
        return path;
    }
    QStringList saveDialogs; // "title|proposal|filter" of every save dialog shown
    QString saveFileName(const QString& title, const QString& proposal, const QString& f) override
    {
        saveDialogs << title + u'|' + proposal + u'|' + f;
        if (paths.empty())
            return {};
        const QString path = paths.front();
        paths.pop_front();
        return path;
    }
};

class FakeDesktop : public Desktop
{
public:
    QStringList opened;
    QStringList started;         // "program arguments..."
    QList<QStringList> commands; // program, then each argument
    bool programsStart = true;
    QList<QUrl> browsed; // what went to the system browser
    bool browserStarts = true;
    void showRawFile(const QString& path) override { opened << path; }
    // The command is recorded twice: as one space-joined string and as a list that keeps arguments
    // containing spaces apart. programsStart alone decides the result.
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started << (QStringList{program} + arguments).join(u' ');
        commands << QStringList{program} + arguments;
        return programsStart;
    }
    bool openInSystemBrowser(const QUrl& address) override
    {
        browsed << address;
        return browserStarts;
    }
};

} // namespace kinscope::test
