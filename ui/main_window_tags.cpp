// The name tag commands of the Tools menu and the tool bar.

#include "ui/main_window.h"

#include <QAction>

namespace kinscope {

void MainWindow::connectTagCommands()
{
    const auto wire = [this](const QString& name, auto command) {
        QAction* item = action(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, command);
    };
    const auto toggle = [this] { m_session.tags().toggle(m_session.highlightedPerson()); };
    wire(u"mnuTagToggleHighlightedName"_qs, toggle);
    wire(u"Toggle Name Tag"_qs, toggle);
    wire(u"mnuTagAllNames"_qs, [this] { m_session.tags().tagAll(); });
    wire(u"mnuTagClearAll"_qs, [this] { m_session.tags().clearAll(); });
}

void MainWindow::updateTagCommands()
{
    // Off while the open file's tag file is one that Kinscope leaves alone.
    const bool available = m_session.tags().available();
    for (const QString& name : {u"mnuTagToggleHighlightedName"_qs, u"Toggle Name Tag"_qs,
                                u"mnuTagAllNames"_qs, u"mnuTagClearAll"_qs})
        action(name)->setEnabled(available);
}

} // namespace kinscope
