#pragma once

// Where a place lies, as far as the coverage of a search resource cares: a country, and for
// the countries whose records are kept by region (the United States, the United Kingdom's
// nations, Australia, Canada) the region. A place is known by its last parts, so "Boston,
// Suffolk, MA, USA" and "Boston, Massachusetts" both lie in Massachusetts.

#include <QString>
#include <QStringView>

#include <optional>

namespace kinscope {

struct PlaceArea
{
    QString country; // an id, such as "us" or "gb"
    QString region;  // an id within the country, such as "us-wv"; empty for the whole country
    QString name;    // the area's name as a reason shows it

    bool operator==(const PlaceArea& other) const
    {
        return country == other.country && region == other.region;
    }
};

// Text as place names compare: without case, marks, full stops or repeated blanks, so that
// "u.s.a." is "USA" and "Tubingen" is "Tübingen".
QString foldedPlaceName(QStringView text);

// The area one name stands for ("England", "NSW", "United States"); none for a name that is
// no country or region.
std::optional<PlaceArea> areaNamed(QStringView name);

// The area of a place from its last parts (split at commas, blanks trimmed, empty parts
// dropped); none when its last part names no country or region.
std::optional<PlaceArea> areaOfPlace(QStringView place);

enum class Within
{
    Yes,
    No,
    Unknown, // the place names the country of a region but not the region
};
Within placeWithin(const PlaceArea& place, const PlaceArea& covered);

} // namespace kinscope
