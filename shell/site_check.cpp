/*
 * Builds one probe per resource and per site for a person, then opens each probe in the browser
 * window in turn. For a form target it fills and submits the form, and the page that results is
 * classed by its text. SiteCheck advances through stages (Loading, Answering, Submitting, Pausing,
 * Idle) on browser load signals and on one single-shot timer that serves both as the time limit
 * and as the pause between probes. m_turn rises at each new probe, at each conclusion and at the
 * end. Asynchronous answers wrapped by inTurn are dropped once it has changed, so a late answer
 * from an earlier probe cannot judge the current one. Each probe emits checking and then checked,
 * and finished follows once.
 */
#include "shell/site_check.h"

#include "shell/browser.h"

#include <QPointer>

#include <array>
#include <set>

namespace kinscope {

namespace {

// The kinds in the order a resource's sites are looked for: the search that asks the least of
// the person first.
constexpr std::array<SearchKind, 4> kProbeKinds = {SearchKind::AnyEvent, SearchKind::Birth,
                                                   SearchKind::Marriage, SearchKind::Children};

// What sites say when nothing matched, compared without regard to case.
constexpr std::array<QStringView, 9> kNoResultPhrases = {
    u"no results",        u"0 results",        u"did not match",
    u"no records found",  u"no matches",       u"no matching records",
    u"nothing was found", u"no records match", u"no entries found",
};

QString entryOf(int code, SearchKind kind, Site site)
{
    // The sites table is indexed by the Site value itself.
    const SiteInfo& info = sites()[static_cast<std::size_t>(site)];
    // The result is the code, the kind's name and the site's settings key, joined by single
    // spaces; code 12 gives text starting with "12 ".
    return QString::number(code) + u' ' + toUnicode(kindName(kind)) + u' ' +
           QString::fromLatin1(info.settingsKey);
}

// The search of one resource's kind for the person, as the Search menu would run it.
SearchTarget targetFor(const GedcomTables& tables, int k, const SearchResource& resource,
                       SearchKind kind, const SearchSetup& setup)
{
    // The region comes from the person's birth or christening place in row k.
    Text place(tables.individuals.BirthOrChrPlace[k]);
    const SearchState state{
        {resource.code, resource.group}, regionForPlace(place, setup.options), {}};
    // Only the address or form the search would open is kept.
    return runSearch(tables, k, kind, state, setup).opens;
}

std::vector<FormStep> stepsOf(const FreeBmdForm& form)
{
    std::vector<FormStep> steps;
    // There is one step per form field, with the field's value carried as text.
    for (const FormField& field : formFields(form))
        steps.push_back({toUnicode(field.element), field.selectedIndex, toUnicode(field.value)});
    return steps;
}

} // namespace

QString outcomeText(SiteOutcome outcome)
{
    switch (outcome) {
    case SiteOutcome::Results:
        return u"answered with results"_qs;
    case SiteOutcome::NoResults:
        return u"answered with no results"_qs;
    case SiteOutcome::MovedHome:
        return u"moved to a home page"_qs;
    case SiteOutcome::NotFound:
        return u"not found"_qs;
    case SiteOutcome::FieldsMissing:
        return u"form fields missing"_qs;
    case SiteOutcome::NoAnswer:
        return u"no answer in time"_qs;
    }
    // This is reached only for a value outside the enum's listed cases.
    return {};
}

bool needsEdit(SiteOutcome outcome)
{
    // Only a site that answered a search, with or without results, needs no edit.
    return outcome != SiteOutcome::Results && outcome != SiteOutcome::NoResults;
}

std::vector<SiteProbe> siteProbes(const GedcomTables& tables, int k, const Addresses& addresses,
                                  const SiteOrigins& origins, const SearchOptions& options)
{
    SearchSetup setup;
    setup.options = options;
    setup.origins = origins;
    // setup points at addresses, which outlives it because setup lives only in this function.
    setup.addresses = &addresses;
    std::vector<SiteProbe> probes;
    for (const SearchResource& resource : searchResources()) {
        // seen is per resource: if AnyEvent and Birth both list the same first site, only AnyEvent
        // probes it. Only the first entry of each kind counts.
        std::set<Site> seen;
        for (const SearchKind kind : kProbeKinds) {
            const auto entries = addresses.entries(resource.code, kind);
            if (entries.empty() || !seen.insert(entries.front().site).second)
                continue;
            SearchTarget target = targetFor(tables, k, resource, kind, setup);
            // An empty target means this search does not apply to the person, so the site is not
            // probed for this kind.
            if (std::holds_alternative<std::monostate>(target))
                continue;
            probes.push_back({resource.code, kind,
                              entryOf(resource.code, kind, entries.front().site),
                              std::move(target)});
        }
    }
    return probes;
}

bool movedHome(const QUrl& asked, const QUrl& landed)
{
    const QString path = landed.path();
    // For example, asking /search/results and landing on / gives true, while asking / and landing
    // on / gives false.
    return (path.isEmpty() || path == u"/") && asked.path() != path;
}

bool saysNoResults(const QString& pageText)
{
    return std::ranges::any_of(kNoResultPhrases, [&](QStringView phrase) {
        return pageText.contains(phrase, Qt::CaseInsensitive);
    });
}

SiteCheck::SiteCheck(Browser& browser, QObject* parent) : SiteCheck(browser, Timing{}, parent) {}

SiteCheck::SiteCheck(Browser& browser, Timing timing, QObject* parent)
    : QObject(parent), m_browser(browser), m_timing(timing)
{
    // One timer serves both the limit and the pause, and onTimeout tells them apart by the stage.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SiteCheck::onTimeout);
    // Every load in the browser arrives here, and onLoaded ignores the ones its stage does not
    // expect.
    connect(&m_browser, &Browser::loaded, this, &SiteCheck::onLoaded);
    // Closing the browser mid-check ends it as stopped.
    connect(&m_browser, &Browser::closed, this, [this] {
        if (running())
            end(true);
    });
}

template <class F> auto SiteCheck::inTurn(F action)
{
    // The turn is captured when the callback is wrapped. The QPointer drops answers that arrive
    // after the SiteCheck is destroyed.
    return [self = QPointer<SiteCheck>(this), turn = m_turn,
            action = std::move(action)](const auto& answer) {
        if (self && self->m_turn == turn)
            action(answer);
    };
}

void SiteCheck::start(std::vector<SiteProbe> probes)
{
    // A check already running finishes as stopped before the new list replaces it.
    if (running())
        end(true);
    m_probes = std::move(probes);
    m_index = 0;
    openProbe();
}

void SiteCheck::stop()
{
    if (running())
        end(true);
}

void SiteCheck::openProbe()
{
    // An empty list, or one that is exhausted, finishes normally, with stopped false.
    if (m_index >= m_probes.size()) {
        end(false);
        return;
    }
    // A new turn starts before navigating, so answers still pending from the last probe are
    // dropped.
    ++m_turn;
    const SearchTarget& target = m_probes[m_index].target;
    QString address;
    if (const auto* text = std::get_if<QString>(&target))
        address = *text;
    else if (const auto* form = std::get_if<PageForm>(&target))
        address = form->address;
    else if (const auto* freeBmd = std::get_if<FreeBmdForm>(&target))
        address = freeBmd->address;
    m_asked = QUrl(address, QUrl::TolerantMode);
    m_stage = Stage::Loading;
    emit checking(static_cast<int>(m_index));
    // The limit covers loading and filling until the submit step restarts it.
    m_timer.start(m_timing.limit);
    m_browser.openWindow().navigate(m_asked);
    m_browser.showWindow();
}

void SiteCheck::onLoaded(const QUrl& url, bool ok)
{
    // Loads during Answering, Pausing or Idle are ignored.
    if (m_stage == Stage::Loading) {
        judgeLoaded(url, ok);
    } else if (m_stage == Stage::Submitting) {
        if (!ok || !m_browser.window())
            conclude(SiteOutcome::NotFound);
        else
            readResults();
    }
}

void SiteCheck::onTimeout()
{
    // A timeout while Pausing means the pause is over, not that a limit was reached.
    if (m_stage == Stage::Pausing)
        openProbe();
    else if (running())
        conclude(SiteOutcome::NoAnswer);
}

void SiteCheck::judgeLoaded(const QUrl& url, bool ok)
{
    // The web engine reports an HTTP error status (404, 410, ...) as a failed load, as it does
    // a refused connection
    if (!ok || !m_browser.window()) {
        conclude(SiteOutcome::NotFound);
        return;
    }
    // The error check comes first, so a failed load is never classed as MovedHome.
    if (movedHome(m_asked, url)) {
        conclude(SiteOutcome::MovedHome);
        return;
    }
    const SearchTarget& target = m_probes[m_index].target;
    if (const auto* form = std::get_if<PageForm>(&target))
        fillForm(form->steps, form->submit);
    else if (const auto* freeBmd = std::get_if<FreeBmdForm>(&target))
        fillForm(stepsOf(*freeBmd), toUnicode(kFreeBmdSubmit));
    else
        readResults();
}

void SiteCheck::fillForm(std::vector<FormStep> steps, QString submit)
{
    // Answering makes onLoaded ignore loads while fields are written.
    m_stage = Stage::Answering;
    m_steps = std::move(steps);
    m_submit = std::move(submit);
    fillStep(0);
}

// Each element written in turn; the first the page lacks ends the check of this form. The
// click that sends the form is the last step, and the results page it loads is then judged.
void SiteCheck::fillStep(std::size_t next)
{
    BrowserWindow* window = m_browser.window();
    if (!window) {
        conclude(SiteOutcome::NotFound);
        return;
    }
    // Submitting is set before the click, so a results page that loads before the click's answer
    // is still read. A successful click does nothing here and waits for that load.
    if (next == m_steps.size()) {
        // The results may finish loading before the click's answer comes back
        m_stage = Stage::Submitting;
        m_timer.start(m_timing.limit);
        window->clickElement(m_submit, inTurn([this](bool done) {
                                 if (!done)
                                     conclude(SiteOutcome::FieldsMissing);
                             }));
        return;
    }
    const FormStep& step = m_steps[next];
    auto written = inTurn([this, next](bool done) {
        if (done)
            fillStep(next + 1);
        else
            conclude(SiteOutcome::FieldsMissing);
    });
    if (step.selectedIndex)
        window->setSelectedIndex(step.element, step.value.toInt(), std::move(written));
    else
        window->setElementValue(step.element, step.value, std::move(written));
}

void SiteCheck::readResults()
{
    BrowserWindow* window = m_browser.window();
    if (!window) {
        conclude(SiteOutcome::NotFound);
        return;
    }
    // Loads that arrive while the text is read are ignored.
    m_stage = Stage::Answering;
    window->readPageText(inTurn([this](const std::optional<QString>& text) {
        if (!text)
            conclude(SiteOutcome::NoAnswer);
        else
            conclude(saysNoResults(*text) ? SiteOutcome::NoResults : SiteOutcome::Results);
    }));
}

void SiteCheck::conclude(SiteOutcome outcome)
{
    // Bumping the turn drops any answers this probe still has pending.
    ++m_turn;
    const int index = static_cast<int>(m_index);
    ++m_index;
    m_stage = Stage::Pausing;
    // No pause after the last page: the check ends at once
    m_timer.start(m_index < m_probes.size() ? m_timing.pause : std::chrono::milliseconds(0));
    // The index and stage are settled before the signal, so a slot that calls stop sees this probe
    // as done.
    emit checked(index, outcome);
}

void SiteCheck::end(bool stopped)
{
    // Bumping the turn and stopping the timer mean no late answer or timeout acts after the check
    // has finished.
    ++m_turn;
    m_timer.stop();
    m_stage = Stage::Idle;
    emit finished(stopped);
}

} // namespace kinscope
