/*
 * Copies stored options into the dialog's choices and back, turning the region index into the
 * region name that the options carry.
 */
#include "search/search_options.h"

namespace kinscope {

OptionsDialogChoice OptionsDialogChoice::load(const SearchOptions& options)
{
    return {options.OptionRegionIndex, options.OptionYearRangeIndex, options.OptionAutoSelect};
}

SearchOptions OptionsDialogChoice::accept() const
{
    SearchOptions options;
    options.OptionAutoSelect = autoSelect;
    options.OptionRegionIndex = regionIndex;
    // An index such as -1 falls outside the list and gets the no-selection text.
    const bool listed = regionIndex >= 0 && regionIndex < kIgiRegionCount;
    options.OptionRegionName =
        Text(listed ? kRegionListTexts[static_cast<std::size_t>(regionIndex)] : kNoRegionSelected);
    options.OptionYearRangeIndex = yearRangeIndex;
    return options;
}

} // namespace kinscope
