#include "CapabilityElement.h"

namespace Zelvio {

MinMaxElement::MinMaxElement(const std::string& text)
{
    Parse(text);
}

void MinMaxElement::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    const bool hasMin = document.FindElem("Min");
    if (hasMin)
        min = ReadLeadingNumber<uint32_t>(document.x_GetData());
    const bool hasMax = document.FindElem("Max");
    if (hasMax)
        max = ReadLeadingNumber<uint32_t>(document.x_GetData());
    if (!hasMin || !hasMax)
        return;
    if (document.FindElem("Default")) {
        defaultValue = ReadLeadingNumber<uint32_t>(document.x_GetData());
        hasDefault = true;
    }
    valid = true;
}

void MinMaxElement::SetValue(uint32_t minValue, uint32_t maxValue)
{
    min = minValue;
    max = maxValue;
    if (min != 0 || max != 0)
        valid = true;
}

RangeElement::RangeElement(const std::string& text)
{
    Parse(text);
}

void RangeElement::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ParseRangeElem(values, document);
    if (values.empty())
        return;
    if (document.FindElem("Default")) {
        defaultValue = ReadLeadingNumber<uint32_t>(document.x_GetData());
        hasDefault = true;
    }
    valid = true;
}

void RangeElement::SetValue(const std::vector<int32_t>& list)
{
    values = list;
    if (!values.empty())
        valid = true;
}

OptElement::OptElement(const std::string& text)
{
    Parse(text);
}

void OptElement::Parse(const std::string& text)
{
    if (text.empty())
        return;
    StringToArray<std::string>(options, text, ',');
    if (!options.empty())
        valid = true;
}

MinMaxOrRangeElement::MinMaxOrRangeElement(const std::string& text)
{
    Parse(text);
}

void MinMaxOrRangeElement::Parse(const std::string& text)
{
    if (text.empty())
        return;
    minMax.Parse(text);
    if (minMax.valid) {
        valid = true;
        return;
    }
    range.Parse(text);
    if (range.valid)
        valid = true;
}

} // namespace Zelvio
