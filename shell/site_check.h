#pragma once

// Tools > Check Sites: every resource of the current sites opened for one person in the browser
// window, one page at a time with a pause between them, and each page judged by what came back.
// A site that moved or changed its form shows up here before a user's search goes nowhere.

#include "data/individual_tables.h"
#include "search/search_command.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <vector>

namespace kinscope {

class Browser;
class BrowserWindow;

enum class SiteOutcome
{
    Results,
    NoResults,
    MovedHome,
    NotFound,
    FieldsMissing,
    NoAnswer,
};

// The outcome as the report words it: "answered with results" and so on.
QString outcomeText(SiteOutcome outcome);
// Whether the entry that gave the outcome would need an edit: every outcome but an answer.
bool needsEdit(SiteOutcome outcome);

// One page the check opens: the search of a resource's kind, and the entry of the address set
// that makes it.
struct SiteProbe
{
    int code = 0;
    SearchKind kind = SearchKind::AnyEvent;
    // The entry as a line of the address file begins: "400 AnyEvent FreeBMD2".
    QString entry;
    // A QString address, a PageForm or a FreeBmdForm.
    SearchTarget target;
};

// The pages that check every resource of addresses for individual k: per resource, one search
// for each site its kinds open, the first kind of AnyEvent, Birth, Marriage, Children that
// opens it. A kind that opens nothing is left out.
std::vector<SiteProbe> siteProbes(const GedcomTables& tables, int k, const Addresses& addresses,
                                  const SiteOrigins& origins, const SearchOptions& options);

// The landing says the site sent the search to its home page: a different path than asked,
// and that path the root.
bool movedHome(const QUrl& asked, const QUrl& landed);
// The page's text has one of the phrases sites use when nothing matched.
bool saysNoResults(const QString& pageText);

class SiteCheck : public QObject
{
    Q_OBJECT

public:
    struct Timing
    {
        // Between one page and the next, so that no site sees a burst of searches.
        std::chrono::milliseconds pause{2000};
        // How long a page, or a form's results, may take to load.
        std::chrono::milliseconds limit{30000};
    };

    explicit SiteCheck(Browser& browser, QObject* parent = nullptr);
    SiteCheck(Browser& browser, Timing timing, QObject* parent = nullptr);

    // Checks probes in order; a check under way ends first, as stop() ends it.
    void start(std::vector<SiteProbe> probes);
    // Ends the check after the page being checked, which keeps no outcome.
    void stop();
    bool running() const { return m_stage != Stage::Idle; }
    const std::vector<SiteProbe>& probes() const { return m_probes; }

signals:
    // The page of probe index is opening.
    void checking(int index);
    void checked(int index, kinscope::SiteOutcome outcome);
    // All done, or stopped (by stop() or by the browser window closing).
    void finished(bool stopped);

private:
    enum class Stage
    {
        Idle,
        Loading,    // the probe's page is opening
        Answering,  // the page is being read or its form filled
        Submitting, // the form's results are loading
        Pausing,
    };

    void openProbe();
    void onLoaded(const QUrl& url, bool ok);
    void onTimeout();
    void judgeLoaded(const QUrl& url, bool ok);
    void fillForm(std::vector<FormStep> steps, QString submit);
    void fillStep(std::size_t next);
    void readResults();
    void conclude(SiteOutcome outcome);
    void end(bool stopped);
    // A callback that acts only while this turn of the check lasts.
    template <class F> auto inTurn(F action);

    Browser& m_browser;
    Timing m_timing;
    QTimer m_timer;
    Stage m_stage = Stage::Idle;
    std::vector<SiteProbe> m_probes;
    std::size_t m_index = 0;
    QUrl m_asked;
    // The form being filled: its elements and the button that sends it.
    std::vector<FormStep> m_steps;
    QString m_submit;
    // Counts the pages opened and the stops; an answer of an earlier turn is ignored.
    int m_turn = 0;
};

} // namespace kinscope
