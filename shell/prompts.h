#pragma once

// The questions, messages and dialogs the program's commands need, behind small interfaces so
// that tests can answer them without windows.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace kinscope {

class Prompts
{
public:
    virtual ~Prompts() = default;
    // OK and Cancel with a warning icon; true only for OK.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // A message with a warning icon and OK.
    virtual void warn(const QString& title, const QString& text) = 0;
    // A message without icon, OK only.
    virtual void inform(const QString& title, const QString& text) = 0;
    // A message with an information icon and OK.
    virtual void notify(const QString& title, const QString& text) = 0;
    // A line of text from the user, offered `text` to start from; nothing when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& text) = 0;
};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // Full path of the chosen file, empty when the user cancelled. filter uses Qt's form
    // ("Name (*.a *.b);;Other (*.c)"); the dialog starts in folder.
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& folder) = 0;
    // Full path of the file to write, empty when the user cancelled; proposal is the path the
    // dialog starts with. The caller asks before overwriting a file, the dialog does not.
    virtual QString saveFileName(const QString& title, const QString& proposal,
                                 const QString& filter) = 0;
};

class Desktop
{
public:
    virtual ~Desktop() = default;
    // Shows a file's text as it stands, read-only, without waiting for the user to close it.
    virtual void showRawFile(const QString& path) = 0;
    // Starts program with arguments in a window of its own, without waiting for it and
    // without a shell; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a web address in the user's own web browser; false when none could be started.
    virtual bool openInSystemBrowser(const QUrl& address) = 0;
};

} // namespace kinscope
