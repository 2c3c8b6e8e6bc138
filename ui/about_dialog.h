#pragma once

// frmAbout: the program's name, version and purpose, and a way to the system information.

#include <QDialog>

#include <functional>

namespace kinscope {

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    // startSysInfo runs when the user asks for the system information.
    AboutDialog(const QString& webPage, std::function<void()> startSysInfo, QWidget* parent);

    static QString description();
};

} // namespace kinscope
