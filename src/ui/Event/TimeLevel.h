#pragma once

namespace qZelvio {

// What a period on a time bar is: a record type of the playback page's
// list, a smart-search hit or a tag. Groups periods for the row filters.
enum TimeLevel {
    TimeLevelSmartSearch = 100,
    TimeLevelTag = 101,
};

}  // namespace qZelvio
