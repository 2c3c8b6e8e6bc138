#pragma once

// The research log of the open file as the windows, the command line and the tests drive it:
// what to log when a search runs, the user's outcomes, notes and citations, the Research
// panel's rows, the grid's marks, the export, and the guard for the living.

#include "research/living_guard.h"
#include "research/person_match.h"
#include "research/research_marks.h"
#include "research/research_store.h"
#include "search/search_resources.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

namespace kinscope {

class GedcomTables;

// The questions and messages of the research log.
class ResearchPrompts
{
public:
    virtual ~ResearchPrompts() = default;
    // Search once, Always for this file, or Cancel; closing the question is Cancel.
    virtual GuardAnswer askLiving(const QString& title, const QString& text) = 0;
    // The index in paths of the logged file the user says the opened one is; nothing when it is
    // none of them.
    virtual std::optional<int> chooseFile(const QString& title, const QString& text,
                                          const QStringList& paths) = 0;
    // A message with a warning icon and OK.
    virtual void warn(const QString& title, const QString& text) = 0;
};

// A row of the Research panel: one resource of the catalogue for the highlighted person.
struct PanelRow
{
    int resource = 0;
    QString name;
    ResourceGroup group = ResourceGroup::FamilySearch;
    QDateTime lastSearch; // invalid when never searched
    QString lastKind;
    Outcome outcome = Outcome::None;
    QString note;
    std::vector<Citation> citations;
};

class ResearchLog : public QObject
{
    Q_OBJECT

public:
    // Without a store nothing is logged, and the guard still asks.
    ResearchLog(ResearchStore* store, ResearchPrompts& prompts, QObject* parent = nullptr);

    void setGuardEnabled(bool enabled) { m_guardEnabled = enabled; }
    // The day the guard counts back from; today unless set.
    void setToday(QDate today) { m_today = today; }

    // A file was loaded: finds its log (asking about a moved copy), finds its logged people
    // again and loads the marks. The people it could not find again come back for the user.
    // tables must outlive the file's time as the open one, up to the next openFile or closeFile.
    std::vector<PersonMatch::Unmatched> openFile(const FileIdentity& identity,
                                                 const GedcomTables& tables);
    void closeFile();
    // The user's answer about an unmatched person: they are individual k of the file.
    bool attachPerson(qint64 loggedPerson, int k);

    LivingReason livingReason(int k) const;
    // Whether a search may send individual k's values to host: true at once when the guard
    // lets it, else after the user agreed. values are label and text, as the search sends them.
    bool allowSearch(int k, const std::vector<std::pair<QString, QString>>& values,
                     const QString& host);

    // The writes tell the user of a failure themselves and return false.
    bool logSearch(int k, const SearchRecord& search);
    bool setOutcome(int k, int resource, Outcome outcome);
    bool setNote(int k, int resource, const QString& note);
    bool cite(int k, int resource, const Citation& citation);

    // Every resource of the catalogue, in its order, with what the log holds for individual k.
    std::vector<PanelRow> panel(int k);
    const ResearchMarks& marks() const { return m_marks; }

    // The logs of the given individuals, or of the whole file (unattached people last), in the
    // file's order.
    std::vector<PersonLog> personLogs(const std::optional<std::vector<int>>& people = {});

signals:
    // Something was logged for individual k: their panel rows and grid mark changed.
    void personChanged(int k);

private:
    bool ensureFile();
    bool report(const StoreStatus& status, const QString& what);
    std::optional<PersonKey> keyOf(int k) const;
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    ResearchStore* m_store;
    ResearchPrompts& m_prompts;
    const GedcomTables* m_tables = nullptr;
    FileIdentity m_identity;
    qint64 m_fileId = 0; // 0 while the file has no log
    bool m_searchLiving = false;
    bool m_guardEnabled = true;
    QDate m_today;
    ResearchMarks m_marks;
};

} // namespace kinscope
