#pragma once

// People for the address tests, written as the grid shows them, and the commands by the names
// the tests' tables give them.

#include "search/address_set.h"
#include "search/search_command.h"
#include "search/search_menus.h"
#include "search/search_values.h"

#include <QString>

namespace kinscope::test {

struct PersonValues
{
    QString given, surname, sex, birthDate, birthPlace;
    QString spouseGiven, spouseSurname, marriageDate, marriagePlace, deathDate;
    QString affixes; // NPFX, NSFX and TITL, one to a line
};

inline SearchPerson searchPerson(const PersonValues& values)
{
    SearchPerson p;
    p.GivenName = fromUnicode(values.given);
    p.Surname = fromUnicode(values.surname);
    p.Sex = fromUnicode(values.sex);
    p.BirthOrChrDate = fromUnicode(values.birthDate);
    p.BirthOrChrPlace = fromUnicode(values.birthPlace);
    p.DeathDate = fromUnicode(values.deathDate);
    p.SpouseGivenName = fromUnicode(values.spouseGiven);
    p.SpouseSurname = fromUnicode(values.spouseSurname);
    // The linkage fills the spouse cell only when it found a spouse family.
    if (!values.spouseGiven.isEmpty() || !values.spouseSurname.isEmpty())
        p.spouseFullNameCell = fromUnicode(values.spouseSurname + u", "_qs + values.spouseGiven);
    p.marriageDateCell = fromUnicode(values.marriageDate);
    p.marriagePlaceCell = fromUnicode(values.marriagePlace);
    p.nameAffixes = fromUnicode(values.affixes);
    return p;
}

// A search kind by its name, a general search by its listing name, or "FreeBMD N".
inline SearchCommand commandNamed(const QString& name)
{
    for (const SearchKind kind : kSearchKinds) {
        if (name == toUnicode(kindName(kind)))
            return kind;
    }
    if (const auto general = generalSearchNamed(name))
        return *general;
    if (name.startsWith(u"FreeBMD "))
        return static_cast<FreeBmdKind>(name.mid(8).toInt());
    qFatal("unknown command");
}

} // namespace kinscope::test
