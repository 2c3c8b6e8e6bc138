// The main window's ordinance commands: the Family Detail dialog from the View menu, the tool bar
// and the ID # column, and saving the ordinance update file.

#include "shell/qt_ownership.h"
#include "ui/family_detail_dialog.h"
#include "ui/main_window.h"

#include <QAction>
#include <QGuiApplication>

namespace kinscope {

// Makes the Family Detail dialog over the session's ordinance commands, which emit showingReady
// when the dialog should present, and gives those commands a wait-cursor callback. It then enables
// the View menu item and the tool bar button, both made disabled elsewhere, and has each call
// showFamilyDetail, which hands off to the ordinance commands.
void MainWindow::buildOrdinanceCommands()
{
    OrdinanceCommands& ordinances = m_session.ordinances();
    m_familyDetail = makeChild<FamilyDetailDialog>(ordinances, this);
    connect(&ordinances, &OrdinanceCommands::showingReady, m_familyDetail,
            &FamilyDetailDialog::present);
    // Each busy true pushes a wait cursor that a later false pops, so the calls must come in
    // pairs.
    ordinances.setBusyPointer([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    for (const QString& name : {u"mnuViewFamilyDetails"_qs, u"Display Family Details"_qs}) {
        QAction* item = action(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, &MainWindow::showFamilyDetail);
    }
    QAction* save = action(u"mnuFileSaveOUP"_qs);
    connect(save, &QAction::triggered, &ordinances, &OrdinanceCommands::saveCommand);
    // The save item's enabled state is rechecked on each save-availability change and each
    // file-state change.
    const auto offerSave = [this, save] {
        save->setEnabled(m_session.ordinances().saveAvailable());
    };
    connect(&ordinances, &OrdinanceCommands::saveAvailabilityChanged, this, offerSave);
    connect(&m_session, &Session::fileStateChanged, this, offerSave);
}

void MainWindow::showFamilyDetail()
{
    m_session.ordinances().showFamilyDetail();
}

} // namespace kinscope
