#include "ui/qt_platform.h"

#include "ui/raw_file_window.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>

namespace kinscope {

bool QtPrompts::confirm(const QString& title, const QString& text)
{
    return QMessageBox::warning(parentWindow(), title, text,
                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtPrompts::warn(const QString& title, const QString& text)
{
    QMessageBox::warning(parentWindow(), title, text);
}

void QtPrompts::inform(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parentWindow());
    box.exec();
}

void QtPrompts::notify(const QString& title, const QString& text)
{
    QMessageBox::information(parentWindow(), title, text);
}

std::optional<QString> QtPrompts::askText(const QString& title, const QString& label)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWindow(), title, label, QLineEdit::Normal, {}, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

QString QtFileDialogs::openFileName(const QString& title, const QString& filter,
                                    const QString& folder)
{
    // The filter names carry their own pattern text; the patterns Qt matches stay hidden.
    return QFileDialog::getOpenFileName(parentWindow(), title, folder, filter, nullptr,
                                        QFileDialog::ReadOnly | QFileDialog::HideNameFilterDetails);
}

QString QtFileDialogs::saveFileName(const QString& title, const QString& proposal,
                                    const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), title, proposal, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite |
                                            QFileDialog::HideNameFilterDetails);
}

QtDesktop::~QtDesktop()
{
    delete m_rawFile.data();
}

void QtDesktop::showRawFile(const QString& path)
{
    if (!m_rawFile)
        m_rawFile = new RawFileWindow(parentWindow());
    m_rawFile->showFile(path);
    m_rawFile->show();
    m_rawFile->raise();
    m_rawFile->activateWindow();
}

bool QtDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace kinscope
