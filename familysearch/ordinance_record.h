#pragma once

// Reading an LDS ordinance record out of the text of the page the browser window shows. The
// reader knows no HTML: it looks for fixed labels in the rendered text, whose lines end in
// CR LF, and cuts the values that follow them.

#include "data/text.h"

#include <QStringView>

#include <functional>

namespace kinscope {

// The values of one ordinance record page, each empty when the page does not give it.
struct OrdinancePageRecord
{
    Text PersonName, FatherName, MotherName, SpouseName;
    Text BirthDate, BirthPlace, ChristeningDate, ChristeningPlace;
    Text MarriageDate, MarriagePlace, DeathDate, DeathPlace, BurialDate, BurialPlace;
    Text BaptismDate, BaptismTemple, EndowmentDate, EndowmentTemple;
    Text SealToParentsDate, SealToParentsTemple, SealToSpouseDate, SealToSpouseTemple;
};

struct EventField
{
    Text date;
    Text place;
};

struct OrdinanceField
{
    Text date;
    Text temple;
};

// Each reads what follows the first occurrence of label (case-sensitive, anywhere in the page);
// everything is empty when the label does not occur. No value ever holds a line break.
//
// An event: date, two spaces, place, up to the end of the line.
EventField readEventField(QStringView page, QStringView label);
// A name up to " Family" or the end of the line, whichever comes first.
Text readNameField(QStringView page, QStringView label);
// An ordinance: date, two spaces, a temple code of up to five characters, in a window of the
// label's length plus nine characters.
OrdinanceField readOrdinanceField(QStringView page, QStringView label);

// Fills record from page. True when page is an ordinance record ("Ordinance Record" occurs)
// with at least one ordinance date; the names and events are read even when no date is there.
// A page that is no ordinance record leaves record alone and busy uncalled; otherwise busy(true)
// and busy(false) bracket the reading.
bool readOrdinanceRecord(QStringView page, OrdinancePageRecord& record,
                         const std::function<void(bool)>& busy = {});

} // namespace kinscope
