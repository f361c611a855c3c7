// The element kinds every capability record is built from, and the rules they
// share: a record starts cleared and not valid, Parse only adds (an absent
// element leaves its field as it was, `valid` is never set back), and each
// parser reads its elements forward only, so an element standing before one
// already found is not seen.
//
// Numbers: every number is read with ReadLeadingNumber (StringToArray.h):
// leading blanks, a sign and decimal digits; a text that does not start with
// a number gives 0, and so does a number that does not fit its field. A flag
// is true exactly when the number read is 1, unless its record says otherwise.
#pragma once

#include "InfoMgr/DataProcess/StringToArray.h"

#include <markup/CMarkup.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A bounded number: "Min", "Max" and an optional "Default".
struct MinMaxElement {
    bool valid = false;
    uint32_t min = 0;
    uint32_t max = 0;
    bool hasDefault = false;
    uint32_t defaultValue = 0;

    explicit MinMaxElement(const std::string& text = std::string());
    void Parse(const std::string& text);
    // Valid once either bound is not 0.
    void SetValue(uint32_t minValue, uint32_t maxValue);
};

// A list of allowed values: "Range" and an optional "Default".
struct RangeElement {
    bool valid = false;
    std::vector<int32_t> values;
    bool hasDefault = false;
    uint32_t defaultValue = 0;

    explicit RangeElement(const std::string& text = std::string());
    void Parse(const std::string& text);
    void SetValue(const std::vector<int32_t>& list);
};

// Option words; the text is the comma-separated list itself, not markup.
struct OptElement {
    bool valid = false;
    std::vector<std::string> options;

    explicit OptElement(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// A value given either as Min/Max or as a Range; Min/Max wins.
struct MinMaxOrRangeElement {
    bool valid = false;
    MinMaxElement minMax;
    RangeElement range;

    explicit MinMaxOrRangeElement(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct DefaultElement {
    bool hasDefault = false;
    uint32_t defaultValue = 0;
};

// Refills list from the next "Range" at the document's current level; no
// "Range" leaves it alone.
template <typename T> void ParseRangeElem(T& list, CMarkup& document)
{
    if (document.FindElem("Range"))
        StringToArray<typename T::value_type>(list, document.x_GetData(), ',');
}

} // namespace Zelvio
