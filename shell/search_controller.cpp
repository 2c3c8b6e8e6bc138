/*
 * Turns each search for a person into a browser action. run checks the row and works out the IGI
 * region, then gathers the options, the site origins and, under the current set, the current
 * sites' addresses. It asks the research log's guard, opens the target, logs the search and may
 * move the selection. Selections end in resourceSelected, and the double-click action, the year
 * range and the address set are written to the settings as they change. Under the current set,
 * refreshFit scores every resource against the highlighted person, and noticeFit warns after a
 * search on one that cannot hold them.
 */
#include "shell/search_controller.h"

#include "research/research_log.h"
#include "shell/browser.h"
#include "shell/document.h"
#include "shell/prompts.h"
#include "shell/search_log.h"
#include "shell/settings_store.h"
#include "shell/web_hosts.h"

namespace kinscope {
SiteOrigins siteOrigins(const SettingsStore& settings)
{
    SiteOrigins origins;
    for (const SiteInfo& info : sites()) {
        const QString key = QString::fromLatin1(info.settingsKey);
        const QString fallback = QString::fromLatin1(info.defaultOrigin);
        // Each site is read under its key in Hosts, falling back to its default origin, and stored
        // in fully encoded form.
        const SettingKey setting{Section::Hosts, key, SettingType::String, fallback};
        origins.setOrigin(info.site, readOrigin(settings, setting).toString(QUrl::FullyEncoded));
    }
    return origins;
}

SearchController::SearchController(const Document& document, SettingsStore& settings,
                                   Prompts& prompts, Browser& browser, ResearchLog& research,
                                   std::function<int()> highlightedPerson, QObject* parent)
    : QObject(parent), m_document(document), m_settings(settings), m_prompts(prompts),
      m_browser(browser), m_research(research), m_highlightedPerson(std::move(highlightedPerson)),
      m_formFill(browser)
{
    // A failed fill is passed on unchanged as formNotFilled.
    connect(&m_formFill, &FormFill::failed, this, &SearchController::formNotFilled);
}

IgiRegion SearchController::region(int person) const
{
    // Worked out afresh each time: it costs a fraction of a microsecond (bench_region), and a
    // region kept from an earlier person or options goes stale.
    Text place;
    // Only an individual's row has a place; any other row leaves the place empty.
    if (m_document.grid().isIndividual(person))
        place = Text(m_document.tables().individuals.BirthOrChrPlace[person]);
    return regionForPlace(place, m_options);
}

void SearchController::resetOptions()
{
    SearchOptions options;
    const int yearRange = readWholeNumber(m_settings, Setting::YearRange);
    // A stored index outside the year range texts keeps the default range.
    if (yearRange >= 0 && yearRange < static_cast<int>(kYearRangeTexts.size()))
        options.OptionYearRangeIndex = yearRange;
    m_options = options;
    emit optionsChanged();
    const int action = readWholeNumber(m_settings, Setting::DoubleClickAction);
    const bool listed = action >= 0 && action < static_cast<int>(doubleClickItems().size());
    // A stored action outside the double-click items falls back to the first item.
    m_doubleClickAction = listed ? action : 0;
    emit doubleClickActionChanged();
}

void SearchController::resetSelection()
{
    // This emits nothing, so the menus stay as they were until the first selection.
    m_selector = ResourceSelector{};
}

void SearchController::selectStartResource()
{
    // Going through the combo box's Click gives the start selection the same path as the user's;
    // it relies on resourceByCode(1) finding a resource.
    comboClicked(comboIndexOf(*resourceByCode(1)));
}

void SearchController::selectResource(int code)
{
    // Only a call the selector answers true for emits resourceSelected.
    if (m_selector.selectResource(code))
        selected();
}

void SearchController::comboClicked(int listIndex)
{
    if (m_selector.comboClicked(listIndex))
        selected();
}

void SearchController::selected()
{
    emit resourceSelected();
}

void SearchController::setDoubleClickAction(int index)
{
    // An index outside the items is ignored: nothing is stored and nothing is emitted.
    if (index < 0 || index >= static_cast<int>(doubleClickItems().size()))
        return;
    m_doubleClickAction = index;
    writeWholeNumber(m_settings, Setting::DoubleClickAction, index);
    emit doubleClickActionChanged();
}

void SearchController::setOptions(const SearchOptions& options)
{
    m_options = options;
    // Only the year range reaches the settings.
    writeWholeNumber(m_settings, Setting::YearRange, options.OptionYearRangeIndex);
    emit optionsChanged();
}

AddressSet SearchController::addressSet() const
{
    // "AsDesigned" is what earlier versions wrote for the classic set.
    const QString set = readText(m_settings, Setting::SearchAddresses);
    // Any other text gives Current.
    return set == u"Classic" || set == u"AsDesigned" ? AddressSet::Classic : AddressSet::Current;
}

void SearchController::setAddressSet(AddressSet set)
{
    if (set == addressSet())
        return;
    writeText(m_settings, Setting::SearchAddresses,
              set == AddressSet::Classic ? u"Classic"_qs : u"Current"_qs);
    // The fits are worked out before addressSetChanged, so fitChanged comes first and the new
    // set's fits are in place when its listeners run.
    refreshFit();
    emit addressSetChanged();
}

void SearchController::refreshFit()
{
    // The map is cleared first, so under the classic set, or with no individual highlighted, it
    // stays empty and fitChanged still fires.
    m_fits.clear();
    const int person = m_highlightedPerson();
    if (addressSet() == AddressSet::Current && m_document.grid().isIndividual(person)) {
        const PersonFacts facts(searchPersonOf(m_document.tables(), person));
        const Addresses& addresses = m_currentSites.addresses();
        // Each search resource gets one fit, from the current addresses' coverage of its code.
        for (const SearchResource& resource : searchResources())
            m_fits.emplace(resource.code, facts.fitOf(addresses.coverage(resource.code)));
    }
    emit fitChanged();
}

void SearchController::noticeFit(const SearchCommand& command, int person)
{
    // General searches, and any search under the classic set, give no notice.
    if (std::holds_alternative<GeneralSearch>(command) || addressSet() != AddressSet::Current)
        return;
    // A FreeBMD command is judged on the FreeBMD code, and any other on the selected resource.
    const int code = std::holds_alternative<FreeBmdKind>(command) ? kFreeBmdCode
                                                                  : selection().CurrentResourceCode;
    const PersonFacts facts(searchPersonOf(m_document.tables(), person));
    const ResourceFit fit = facts.fitOf(m_currentSites.addresses().coverage(code));
    if (fit.fit == Fit::CannotHold)
        emit cannotHold(u"Searched all the same, though %1."_qs.arg(fit.reason));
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
    m_prompts.warn(
        u"Search Addresses"_qs,
        u"Kinscope cannot use these lines of your search address file, so its own addresses "
        u"stand in for them:\n\n"_qs +
            problems.join(u'\n'));
}

void SearchController::search(const SearchCommand& command)
{
    // Passing applySelection as true lets a search from the menus move the selection to the
    // resource its outcome names.
    run(command, m_highlightedPerson(), true);
}

void SearchController::doubleClick(int person, Qt::KeyboardModifiers modifiers)
{
    if (!m_document.grid().isIndividual(person))
        return;
    const IndividualTable& people = m_document.tables().individuals;
    if (people.GivenName.isEmpty(person) && people.Surname.isEmpty(person))
        return;
    // Shift, Ctrl and Alt are read separately, and chooseDoubleClick decides from them whether
    // FreeBMD runs.
    const ModifierKeys held{modifiers.testFlag(Qt::ShiftModifier),
                            modifiers.testFlag(Qt::ControlModifier),
                            modifiers.testFlag(Qt::AltModifier)};
    const DoubleClickChoice choice = chooseDoubleClick(held);
    if (choice.freeBmd) {
        run(*choice.freeBmd, person, true);
    } else if (choice.configured) {
        const DoubleClickItem& item =
            doubleClickItems()[static_cast<std::size_t>(m_doubleClickAction)];
        // An item either only selects a resource or runs its command; keepsSelection stops the
        // outcome from moving the selection.
        if (item.selects)
            selectResource(*item.selects);
        else if (item.command)
            run(*item.command, person, !item.keepsSelection);
    }
}

void SearchController::searchOn(int code, SearchKind kind)
{
    selectResource(code);
    // The search acts on the highlighted person, after the selection has moved to code.
    search(kind);
}

void SearchController::run(const SearchCommand& command, int person, bool applySelection)
{
    // With no file open the empty grid's rows search with empty values, as they always have;
    // a file's trailing row is no one.
    const IndividualGrid& grid = m_document.grid();
    if (grid.tables() && !grid.isIndividual(person))
        return;
    // The state holds the selection as it is before this search, and the year of the previous one.
    const SearchState state{selection(), region(person), m_searchYear};
    SearchSetup setup;
    setup.options = options();
    setup.origins = siteOrigins(m_settings);
    // Only the current set reports the file's problems and passes its addresses; the classic set
    // leaves setup.addresses at its default.
    if (addressSet() == AddressSet::Current) {
        reportAddressProblems();
        setup.addresses = &m_currentSites.addresses();
    }
    // Rows of the empty grid search as person 0.
    const int individual = grid.isIndividual(person) ? person : 0;
    const SearchOutcome outcome = runSearch(m_document.tables(), individual, command, state, setup);

    // The research log: the guard before anything is sent, the log once it is on its way.
    const std::optional<SearchRecord> record =
        searchRecordOf(command, selection().CurrentResourceCode, outcome.opens, addressSet(),
                       QDateTime::currentDateTimeUtc());
    // The guard is asked only when the command gives a record; a refusal returns before the year,
    // the browser or the log change.
    if (record &&
        !m_research.allowSearch(individual, sentValuesOf(outcome.opens), hostOf(outcome.opens)))
        return;

    // The year is kept only for a search that went ahead, for searchYear.
    m_searchYear = outcome.SearchYear;
    if (individual != 0)
        noticeFit(command, individual);
    open(outcome.opens);

    if (record)
        m_research.logSearch(individual, *record);

    // The selection moves last, so the record and the fit notice name the resource the search ran
    // on.
    if (applySelection && outcome.selectResource)
        selectResource(*outcome.selectResource);
}

void SearchController::open(const SearchTarget& target)
{
    // A fill under way would write into whatever page this search opens
    m_formFill.cancel();
    Browser& browser = m_browser;
    const auto limit = pageWaitLimit(m_settings);
    if (const auto* address = std::get_if<QString>(&target)) {
        // A plain address is parsed tolerantly and opened in the browser window, which is then
        // shown.
        browser.openWindow().navigate(QUrl(*address, QUrl::TolerantMode));
        browser.showWindow();
    } else if (const auto* form = std::get_if<FreeBmdForm>(&target)) {
        // A FreeBMD form turns each field into a step by element, selected index and value, and is
        // submitted with kFreeBmdSubmit.
        std::vector<FormStep> steps;
        for (const FormField& field : formFields(*form))
            steps.push_back(
                {toUnicode(field.element), field.selectedIndex, toUnicode(field.value)});
        m_formFill.start(QUrl(form->address, QUrl::TolerantMode), steps, toUnicode(kFreeBmdSubmit),
                         limit);
    } else if (const auto* page = std::get_if<PageForm>(&target)) {
        m_formFill.start(QUrl(page->address, QUrl::TolerantMode), page->steps, page->submit, limit);
    } else {
        // Any other target opens and shows the window without navigating.
        browser.openWindow();
        browser.showWindow();
    }
}

} // namespace kinscope
