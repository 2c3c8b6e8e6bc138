#include "shell/search_controller.h"

#include "shell/session.h"
#include "shell/settings_store.h"
#include "shell/web_hosts.h"

namespace kinscope {
SiteOrigins siteOrigins(const SettingsStore& settings)
{
    SiteOrigins origins;
    for (const SiteInfo& info : sites()) {
        const QString key = QString::fromLatin1(info.settingsKey);
        const QString fallback = QString::fromLatin1(info.defaultOrigin);
        const SettingKey setting{Section::Hosts, key, SettingType::String, fallback};
        origins.setOrigin(info.site, readOrigin(settings, setting).toString(QUrl::FullyEncoded));
    }
    return origins;
}

SearchController::SearchController(Session& session)
    : m_session(session), m_formFill(session.web().browser())
{
    connect(&m_formFill, &FormFill::failed, this, &SearchController::formNotFilled);
}

const SearchOptions& SearchController::options() const
{
    return m_session.state().options;
}

void SearchController::publishSelection()
{
    // The status line reads the selection from the session's state.
    m_session.state().resource = m_selector.selection();
}

void SearchController::resetOptions()
{
    const SettingsStore& settings = m_session.services().settings;
    SearchOptions options;
    const int yearRange = readWholeNumber(settings, Setting::YearRange);
    if (yearRange >= 0 && yearRange < static_cast<int>(kYearRangeTexts.size()))
        options.OptionYearRangeIndex = yearRange;
    m_session.state().options = options;
    const int action = readWholeNumber(settings, Setting::DoubleClickAction);
    const bool listed = action >= 0 && action < static_cast<int>(doubleClickItems().size());
    m_doubleClickAction = listed ? action : 0;
    emit doubleClickActionChanged();
}

void SearchController::resetSelection()
{
    m_selector = ResourceSelector{};
    publishSelection();
}

void SearchController::selectStartResource()
{
    comboClicked(comboIndexOf(*resourceByCode(1)));
}

void SearchController::SelectSearchResource(int code)
{
    if (m_selector.SelectSearchResource(code))
        selected();
}

void SearchController::comboClicked(int listIndex)
{
    if (m_selector.comboClicked(listIndex))
        selected();
}

void SearchController::selected()
{
    publishSelection();
    emit resourceSelected();
    m_session.UpdateStatusLine();
}

void SearchController::setDoubleClickAction(int index)
{
    if (index < 0 || index >= static_cast<int>(doubleClickItems().size()))
        return;
    m_doubleClickAction = index;
    writeWholeNumber(m_session.services().settings, Setting::DoubleClickAction, index);
    emit doubleClickActionChanged();
}

void SearchController::setOptions(const SearchOptions& options)
{
    m_session.state().options = options;
    writeWholeNumber(m_session.services().settings, Setting::YearRange,
                     options.OptionYearRangeIndex);
}

void SearchController::optionsDialogClosed()
{
    const int row = m_session.highlightedRow();
    if (row == 0)
        return;
    m_session.mouseDown(row);
    m_session.mouseUp(0, 0, 0, row);
}

AddressSet SearchController::addressSet() const
{
    return readText(m_session.services().settings, Setting::SearchAddresses) == u"AsDesigned"
               ? AddressSet::AsDesigned
               : AddressSet::Current;
}

void SearchController::setAddressSet(AddressSet set)
{
    if (set == addressSet())
        return;
    writeText(m_session.services().settings, Setting::SearchAddresses,
              set == AddressSet::AsDesigned ? u"AsDesigned"_qs : u"Current"_qs);
    emit addressSetChanged();
}

QString SearchController::resourceNote(int code)
{
    return addressSet() == AddressSet::Current ? m_currentSites.addresses().note(code) : QString();
}

QString SearchController::generalNote(GeneralSearch search)
{
    return addressSet() == AddressSet::Current ? m_currentSites.addresses().note(search)
                                               : QString();
}

void SearchController::reportAddressProblems()
{
    const QStringList problems = m_currentSites.takeProblems();
    if (problems.isEmpty())
        return;
    m_session.services().prompts.warn(
        u"Search Addresses"_qs,
        u"Kinscope cannot use these lines of your search address file, so its own addresses "
        u"stand in for them:\n\n"_qs +
            problems.join(u'\n'));
}

void SearchController::search(const SearchCommand& command)
{
    run(command, m_session.highlightedRow(), true);
}

void SearchController::doubleClick(int row)
{
    const int k = m_session.grid().individualAt(row);
    const IndividualTable& people = m_session.tables().individuals;
    if (k <= 0 || (people.GivenName.isEmpty(k) && people.Surname.isEmpty(k)))
        return;
    GridInteraction& keys = m_session.interaction();
    const ModifierKeys held{keys.ShiftKeyDown(), keys.CtrlKeyDown(), keys.AltKeyDown()};
    const DoubleClickChoice choice = chooseDoubleClick(held);
    if (choice.freeBmd) {
        run(*choice.freeBmd, row, true);
    } else if (choice.configured) {
        const DoubleClickItem& item =
            doubleClickItems()[static_cast<std::size_t>(m_doubleClickAction)];
        if (item.selects)
            SelectSearchResource(*item.selects);
        else if (item.command)
            run(*item.command, row, !item.keepsSelection);
    }
    // Only the keys the choice used are let go: a key pressed while a search waited for its
    // page stays pressed.
    keys.releaseKeys((held.shift && !choice.keysAfter.shift ? GridInteraction::kShift : 0) |
                     (held.ctrl && !choice.keysAfter.ctrl ? GridInteraction::kCtrl : 0) |
                     (held.alt && !choice.keysAfter.alt ? GridInteraction::kAlt : 0));
}

void SearchController::run(const SearchCommand& command, int row, bool applySelection)
{
    if (m_session.grid().isTrailingRow(row))
        return;
    const SearchState state{selection(), m_session.state().currentRegion, m_searchYear};
    SearchSetup setup;
    setup.options = options();
    setup.origins = siteOrigins(m_session.services().settings);
    if (addressSet() == AddressSet::Current) {
        reportAddressProblems();
        setup.current = &m_currentSites.addresses();
    }
    const SearchOutcome outcome =
        runSearch(m_session.tables(), m_session.grid().individualAt(row), command, state, setup);
    m_session.state().currentRegion = outcome.region;
    m_searchYear = outcome.SearchYear;
    open(outcome.opens);
    if (applySelection && outcome.selectResource)
        SelectSearchResource(*outcome.selectResource);
}

void SearchController::open(const SearchTarget& target)
{
    // A fill under way would write into whatever page this search opens
    m_formFill.cancel();
    Browser& browser = m_session.web().browser();
    const auto limit = pageWaitLimit(m_session.services().settings);
    if (const auto* address = std::get_if<QString>(&target)) {
        browser.openWindow().navigate(QUrl(*address, QUrl::TolerantMode));
        browser.showWindow();
    } else if (const auto* form = std::get_if<FreeBmdForm>(&target)) {
        std::vector<FormStep> steps;
        for (const FormField& field : formFields(*form))
            steps.push_back(
                {toUnicode(field.element), field.selectedIndex, toUnicode(field.value)});
        m_formFill.start(QUrl(form->address, QUrl::TolerantMode), steps, toUnicode(kFreeBmdSubmit),
                         limit);
    } else if (const auto* page = std::get_if<PageForm>(&target)) {
        m_formFill.start(QUrl(page->address, QUrl::TolerantMode), page->steps, page->submit, limit);
    } else {
        browser.openWindow();
        browser.showWindow();
    }
}

} // namespace kinscope
