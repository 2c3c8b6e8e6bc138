// The web searches' controls: the Search menu, the resource submenus, the combo box, the
// search buttons of the tool bar, the double-click submenu and the options dialog. Each routes
// to the session's search controller and shows the state it keeps.

#include "shell/qt_ownership.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/search_controls.h"
#include "ui/toolbar_icons.h"

#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QTextDocument>

namespace kinscope {
namespace {

// The notes come from the user's file of current sites. Qt takes a tool tip that looks like
// markup for markup, so such a note goes as markup that shows its characters as written.
QString noteToolTip(const QString& note)
{
    return Qt::mightBeRichText(note) ? Qt::convertFromPlainText(note) : note;
}

// A resource's tool tip: the note of the current sites, then why it may not fit the person.
// The reason names the file's records and the person's places, so it goes as plain text.
QString resourceToolTip(const QString& note, const ResourceFit* fit)
{
    if (!fit || fit->fit == Fit::Fits || fit->reason.isEmpty())
        return noteToolTip(note);
    const QString text = note.isEmpty() ? fit->reason : note + u"\n\n"_qs + fit->reason;
    return Qt::convertFromPlainText(text);
}

const ResourceFit* fitOf(const SearchController& searches, int code)
{
    const auto found = searches.fits().find(code);
    return found == searches.fits().end() ? nullptr : &found->second;
}

// The tool bar buttons right of the combo box and what each runs: a general search, or the
// selection of its group's first resource.
struct GroupButton
{
    const char16_t* key;
    std::optional<GeneralSearch> search;
    int selects = 0;
};

constexpr GroupButton kGroupButtons[] = {
    {u"Search FamilySearch.org Any Event", GeneralSearch::FamilySearch},
    {u"Search Ancestry.com Any Event", GeneralSearch::Ancestry},
    {u"Search RootsWeb.com Any Event", GeneralSearch::Rootsweb},
    {u"Search USA Resources", std::nullopt, 300},
    {u"Search UK Resources", std::nullopt, 400},
    {u"Search Australian Resources", std::nullopt, 500},
    {u"Search Family History Library Catalog", std::nullopt, 600},
    {u"Search the Internet using Google", std::nullopt, 700},
};

} // namespace

void MainWindow::connectSearch()
{
    SearchController& searches = m_session.search();
    const auto wire = [this](const QString& name, auto slot) {
        QAction* item = action(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, slot);
        return item;
    };
    // Every click on a resource or double-click item draws the check marks afresh, the click
    // on the item already checked included, which would otherwise take its mark away.
    for (const SearchResource& resource : searchResources())
        wire(resourceItemName(resource.code),
             [&searches, code = resource.code] { searches.selectResource(code); });
    for (const SlotControls& slot : slotControls()) {
        const auto run = [&searches, kind = slot.kind] { searches.search(kind); };
        wire(slot.menuItem.toString(), run);
        wire(slot.toolbarKey.toString(), run);
    }
    for (const GeneralSearchItem& item : generalSearchItems())
        wire(generalSearchItemName(item.search),
             [&searches, general = item.search] { searches.search(general); });
    for (const GroupButton& button : kGroupButtons)
        wire(QString::fromUtf16(button.key), [&searches, button] {
            if (button.search)
                searches.search(*button.search);
            else
                searches.selectResource(button.selects);
        });
    for (int i = 0; i < static_cast<int>(doubleClickItems().size()); ++i)
        wire(doubleClickItemName(static_cast<std::size_t>(i)),
             [&searches, i] { searches.setDoubleClickAction(i); });
    wire(u"mnuToolsOptions"_qs, [this] { showSearchOptions(); });

    m_resourceCombo->setEnabled(true);
    connect(m_resourceCombo, &QComboBox::activated, &searches, &SearchController::comboClicked);
    connect(m_view, &GridView::personDoubleClicked, &searches, &SearchController::doubleClick);
    connect(&searches, &SearchController::resourceSelected, this, &MainWindow::showSearchResource);
    connect(&searches, &SearchController::doubleClickActionChanged, this,
            &MainWindow::showDoubleClickAction);
    connect(&searches, &SearchController::addressSetChanged, this, &MainWindow::showAddressNotes);
    // Until the next status, or a minute, whichever comes first: long enough to be read
    connect(&searches, &SearchController::formNotFilled, this,
            [this](const QString& why) { statusBar()->showMessage(why, 60'000); });
    connect(&searches, &SearchController::cannotHold, this,
            [this](const QString& notice) { statusBar()->showMessage(notice, 60'000); });
    connect(&m_session, &Session::statusChanged, statusBar(), &QStatusBar::clearMessage);
    connect(&searches, &SearchController::fitChanged, this, &MainWindow::showFitMarks);
    showDoubleClickAction();
    // The notes of the current sites say what stands in for a service that is gone.
    for (QMenu* menu :
         {findChild<QMenu*>(u"mnuSearch"_qs), findChild<QMenu*>(u"mnuSearchResource"_qs)})
        menu->setToolTipsVisible(true);
    for (const GroupMenu& group : groupMenus())
        findChild<QMenu*>(groupMenuName(group.group))->setToolTipsVisible(true);
    showAddressNotes();
}

void MainWindow::showAddressNotes()
{
    SearchController& searches = m_session.search();
    for (const GeneralSearchItem& item : generalSearchItems())
        action(generalSearchItemName(item.search))
            ->setToolTip(noteToolTip(searches.generalNote(item.search)));
    showFitMarks();
}

void MainWindow::showFitMarks()
{
    SearchController& searches = m_session.search();
    for (const SearchResource& resource : searchResources()) {
        const ResourceFit* fit = fitOf(searches, resource.code);
        QAction* item = action(resourceItemName(resource.code));
        item->setToolTip(resourceToolTip(searches.resourceNote(resource.code), fit));
        item->setStatusTip(fit && fit->fit != Fit::Fits ? fit->reason : QString());
        // A menu item that is disabled cannot be run; one that cannot hold the person can.
        QFont font = item->font();
        font.setItalic(fit && fit->fit == Fit::CannotHold);
        item->setFont(font);
    }
    showSearchResource();
}

void MainWindow::showSearchResource()
{
    const SearchResource* resource =
        resourceByCode(m_session.search().selection().CurrentResourceCode);
    if (!resource)
        return;
    for (const SearchResource& other : searchResources())
        action(resourceItemName(other.code))->setChecked(other.code == resource->code);
    const SearchButtons buttons = searchButtonsFor(resource->code);
    const GroupMenu& group = groupMenu(resource->group);
    for (const SlotControls& slot : slotControls()) {
        const std::size_t i = slotOf(slot.kind);
        QAction* item = action(slot.menuItem.toString());
        item->setText(toUnicode(resource->searchCaptions[i]));
        item->setEnabled(buttons[i].enabled);
        QAction* button = action(slot.toolbarKey.toString());
        const int picture = pictureNumber(buttons[i].picture);
        button->setIcon(toolbarIcon(picture));
        button->setData(picture);
        button->setToolTip(toUnicode(buttons[i].toolTip));
        button->setEnabled(buttons[i].enabled);
        action(slot.doubleClickItem.toString())->setText(toUnicode(group.doubleClickCaptions[i]));
    }
    m_resourceCombo->clear();
    SearchController& searches = m_session.search();
    const QColor grey = m_resourceCombo->palette().color(QPalette::Disabled, QPalette::Text);
    for (const SearchResource& member : resourcesOf(resource->group)) {
        const ResourceFit* fit = fitOf(searches, member.code);
        const int at = m_resourceCombo->count();
        m_resourceCombo->addItem(toUnicode(member.comboText));
        m_resourceCombo->setItemData(at, resourceToolTip(searches.resourceNote(member.code), fit),
                                     Qt::ToolTipRole);
        if (fit && fit->fit == Fit::CannotHold)
            m_resourceCombo->setItemData(at, grey, Qt::ForegroundRole);
    }
    m_resourceCombo->setCurrentIndex(comboIndexOf(*resource));
}

void MainWindow::showDoubleClickAction()
{
    const auto items = doubleClickItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        action(doubleClickItemName(i))
            ->setChecked(static_cast<int>(i) == m_session.search().doubleClickAction());
}

void MainWindow::showSearchOptions()
{
    if (!m_optionsDialog) {
        m_optionsDialog = makeChild<OptionsDialog>(this);
        SearchController& searches = m_session.search();
        connect(m_optionsDialog, &OptionsDialog::optionsAccepted, &searches,
                &SearchController::setOptions);
        connect(m_optionsDialog, &OptionsDialog::addressSetAccepted, &searches,
                &SearchController::setAddressSet);
    }
    m_optionsDialog->load(m_session.search().options());
    m_optionsDialog->showAddressSet(m_session.search().addressSet());
    m_optionsDialog->open();
}

} // namespace kinscope
