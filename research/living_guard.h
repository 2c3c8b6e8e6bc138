#pragma once

// The guard for the living: searches send names, dates and places to other hosts, and a person
// who may still be alive has a right not to be looked up unasked.

#include "data/text.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kinscope {

class GedcomTables;

// How far back a birth still counts as a life that may not have ended.
inline constexpr int kLivingYears = 110;

enum class LivingReason
{
    None,       // not possibly living
    RecentYear, // no death or burial, born (or married) recently enough
    Restricted, // the record's RESN says privacy or confidential
};

// The last year of three or four digits in a date ("BET 1840 AND 1850" gives 1850, "1750/51"
// 1750); nothing when the date holds none.
std::optional<int> yearOf(TextView date);

// Individual k's birth year for telling people apart: the birth's, else the christening's;
// 0 when neither gives one.
int birthYearOf(const GedcomTables& tables, int k);

// Whether individual k counts as possibly living on the day given.
LivingReason possiblyLiving(const GedcomTables& tables, int k, QDate today);

enum class GuardAnswer
{
    SearchOnce,
    AlwaysForFile,
    Cancel,
};

// What a search would send where, for the question.
struct GuardQuestion
{
    QString person;
    LivingReason reason = LivingReason::None;
    std::vector<std::pair<QString, QString>> values; // label and value, as sent
    QString host;
};

// The question's text: who, why, which values and which host, as plain text.
QString guardText(const GuardQuestion& question);

} // namespace kinscope
