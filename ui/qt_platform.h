#pragma once

// The platform services of shell/prompts.h as Qt provides them.

#include "shell/prompts.h"

#include <QPointer>

class QWidget;

namespace kinscope {

class QtPrompts : public Prompts
{
public:
    explicit QtPrompts(QWidget*& parent) : m_parent(parent) {}
    bool confirm(const QString& title, const QString& text) override;
    void warn(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
    void notify(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& label) override;

private:
    QWidget*& m_parent;
};

class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget*& parent) : m_parent(parent) {}
    QString openFileName(const QString& title, const QString& filter) override;

private:
    QWidget*& m_parent;
};

class RawFileWindow;

// The raw file viewer is one window, reused for every file shown.
class QtDesktop : public Desktop
{
public:
    explicit QtDesktop(QWidget*& parent) : m_parent(parent) {}
    ~QtDesktop() override;
    void showRawFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;

private:
    QWidget*& m_parent;
    QPointer<RawFileWindow> m_rawFile;
};

} // namespace kinscope
