#pragma once

// The platform services of shell/prompts.h as Qt provides them.

#include "shell/prompts.h"

#include <QPointer>

class QWidget;

namespace kinscope {

// Dialogs open over the window given here, once there is one.
class DialogOwner
{
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }

protected:
    QWidget* parentWindow() const { return m_parent; }

private:
    QPointer<QWidget> m_parent;
};

class QtPrompts : public Prompts, public DialogOwner
{
public:
    bool confirm(const QString& title, const QString& text) override;
    void warn(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
    void notify(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& label,
                                   const QString& text) override;
};

class QtFileDialogs : public FileDialogs, public DialogOwner
{
public:
    QString openFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
    QString saveFileName(const QString& title, const QString& proposal,
                         const QString& filter) override;
};

class RawFileWindow;

// The raw file viewer is one window, reused for every file shown.
class QtDesktop : public Desktop, public DialogOwner
{
public:
    QtDesktop() = default;
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;
    ~QtDesktop() override;
    void showRawFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openInSystemBrowser(const QUrl& address) override;

private:
    QPointer<RawFileWindow> m_rawFile;
};

} // namespace kinscope
