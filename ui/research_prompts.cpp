/*
 * Builds the research log's dialogs over the window given through DialogOwner. Each dialog runs
 * modally with exec and is answered from what the user clicked. Every text is set as plain text,
 * so names and places from files or sites never render as markup.
 */
#include "ui/research_prompts.h"

#include "shell/qt_ownership.h"
#include "ui/window_title.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinscope {

GuardAnswer QtResearchPrompts::askLiving(const QString& title, const QString& text)
{
    // Names, places and addresses from the file and the sites: plain text, never markup.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parentWindow());
    box.setObjectName(u"frmResearchGuard"_qs);
    box.setTextFormat(Qt::PlainText);
    // Both choices take the accept role, so which one was pressed is told apart below by comparing
    // clickedButton.
    QPushButton* once = box.addButton(u"Search &Once"_qs, QMessageBox::AcceptRole);
    once->setObjectName(u"cmdSearchOnce"_qs);
    QPushButton* always = box.addButton(u"&Always for This File"_qs, QMessageBox::AcceptRole);
    always->setObjectName(u"cmdAlwaysForFile"_qs);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(u"cmdCancel"_qs);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    makeRoomForTitle(box);
    box.exec();
    // Escape, the Cancel button and closing the window all leave the escape button, Cancel, as
    // clickedButton, so they fall through to Cancel.
    if (box.clickedButton() == once)
        return GuardAnswer::SearchOnce;
    if (box.clickedButton() == always)
        return GuardAnswer::AlwaysForFile;
    return GuardAnswer::Cancel;
}

std::optional<int> QtResearchPrompts::chooseFile(const QString& title, const QString& text,
                                                 const QStringList& paths)
{
    QDialog dialog(parentWindow());
    dialog.setObjectName(u"frmResearchFile"_qs);
    dialog.setWindowTitle(title);
    auto* layout = makeChild<QVBoxLayout>(&dialog);
    auto* question = makeChild<QLabel>(text, &dialog);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* list = makeChild<QListWidget>(&dialog);
    list->setObjectName(u"lstResearchFiles"_qs);
    list->addItems(paths);
    // The first path starts selected, so accepting at once picks index 0.
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons =
        makeChild<QDialogButtonBox>(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(u"&This Is the File"_qs);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&None of Them"_qs);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click on a path accepts the dialog with that path current.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    makeRoomForTitle(*layout, title);
    // The answer is an index into paths. With paths empty no row is current, so even OK gives
    // nullopt.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return list->currentRow();
}

void QtResearchPrompts::warn(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parentWindow());
    box.setTextFormat(Qt::PlainText);
    makeRoomForTitle(box);
    box.exec();
}

} // namespace kinscope
