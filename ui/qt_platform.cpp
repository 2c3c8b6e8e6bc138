/*
 * Qt implementations of the shell's prompts, file dialogs and desktop services. Each prompt is a
 * modal box over parentWindow() whose text is plain. The file dialogs return an empty string when
 * cancelled. QtDesktop makes one raw-file window on first use, reuses it after that, and deletes
 * it when QtDesktop is destroyed.
 */
#include "ui/qt_platform.h"

#include "shell/data_files.h"
#include "shell/qt_ownership.h"
#include "ui/raw_file_window.h"
#include "ui/window_title.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>

namespace kinscope {

namespace {

// Messages name paths, people and lines of the user's files, so their text is never markup.
int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    // The box lives on the stack, and exec blocks until it is closed; the button pressed is
    // returned.
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    makeRoomForTitle(box);
    return box.exec();
}

} // namespace

bool QtPrompts::confirm(const QString& title, const QString& text)
{
    // True only for OK. Cancel, or closing the box, gives false.
    return showMessage(parentWindow(), QMessageBox::Warning, title, text,
                       QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtPrompts::warn(const QString& title, const QString& text)
{
    showMessage(parentWindow(), QMessageBox::Warning, title, text);
}

void QtPrompts::inform(const QString& title, const QString& text)
{
    showMessage(parentWindow(), QMessageBox::NoIcon, title, text);
}

void QtPrompts::notify(const QString& title, const QString& text)
{
    showMessage(parentWindow(), QMessageBox::Information, title, text);
}

std::optional<QString> QtPrompts::askText(const QString& title, const QString& label,
                                          const QString& text)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parentWindow(), title, label, QLineEdit::Normal, text, &ok);
    // A cancelled dialog gives nullopt, which keeps it apart from accepted empty text.
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

QString QtFileDialogs::openFileName(const QString& title, const QString& filter,
                                    const QString& folder)
{
    QFileDialog dialog(parentWindow(), title, folder, filter);
    // Only a file that already exists can be picked.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filter names carry their own pattern text; the patterns Qt matches stay hidden.
    dialog.setOptions(QFileDialog::ReadOnly | QFileDialog::HideNameFilterDetails);
    // The sample family file is one click away for a first look without a file of one's own.
    // Only Qt's own dialog shows the place; a desktop's dialog keeps its own list.
    const QString sample = samplePath(QCoreApplication::applicationDirPath());
    // Nothing is added when there is no sample path.
    if (!sample.isEmpty())
        dialog.setSidebarUrls(dialog.sidebarUrls()
                              << QUrl::fromLocalFile(QFileInfo(sample).absolutePath()));
    // On cancel, or with no file selected, the result is an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtFileDialogs::saveFileName(const QString& title, const QString& proposal,
                                    const QString& filter)
{
    // The dialog asks no overwrite question, and the chosen filter is not reported back.
    return QFileDialog::getSaveFileName(parentWindow(), title, proposal, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite |
                                            QFileDialog::HideNameFilterDetails);
}

QtDesktop::~QtDesktop()
{
    // Deleting a null pointer does nothing, so this is harmless when the window was never made.
    delete m_rawFile.data();
}

void QtDesktop::showRawFile(const QString& path)
{
    // Made on the first call only, as a child of the parent window. Later calls reuse it and load
    // the new path.
    if (!m_rawFile)
        m_rawFile = makeChild<RawFileWindow>(parentWindow());
    m_rawFile->showFile(path);
    m_rawFile->show();
    // Raising and activating bring an already open window to the front.
    m_rawFile->raise();
    m_rawFile->activateWindow();
}

bool QtDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    // The program runs on its own, without being waited for; the result only says whether it
    // started.
    return QProcess::startDetached(program, arguments);
}

bool QtDesktop::openInSystemBrowser(const QUrl& address)
{
    // The result says whether the desktop accepted the address, not whether the page loaded.
    return QDesktopServices::openUrl(address);
}

} // namespace kinscope
