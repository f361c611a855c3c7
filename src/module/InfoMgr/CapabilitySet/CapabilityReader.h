// Small steps the capability parsers share, each on an open document at its
// current level. They only read: nothing found is used as an index or a size.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {
namespace CapabilityReader {

// Enters the document's root when it is there; otherwise the lookups that
// follow search the top level.
inline void EnterRoot(CMarkup& document, const char* root)
{
    if (document.FindElem(root))
        document.IntoElem();
}

// Hands the next element of that name, by its inner markup, to member.Parse;
// true when the member is valid afterwards.
template <typename M> bool ParseChild(CMarkup& document, const char* name, M& member)
{
    if (!document.FindElem(name))
        return false;
    member.Parse(document.x_GetElemContent());
    return member.valid;
}

// The element's text (entities decoded) as a number; true when it was found.
template <typename T> bool ReadNumber(CMarkup& document, const char* name, T& value)
{
    if (!document.FindElem(name))
        return false;
    value = ReadLeadingNumber<T>(document.x_GetData());
    return true;
}

// The same from the inner markup taken verbatim.
template <typename T> bool ReadContentNumber(CMarkup& document, const char* name, T& value)
{
    if (!document.FindElem(name))
        return false;
    value = ReadLeadingNumber<T>(document.x_GetElemContent());
    return true;
}

// A flag that is true exactly when the element's number is 1; true when found.
inline bool ReadFlag(CMarkup& document, const char* name, bool& flag)
{
    if (!document.FindElem(name))
        return false;
    flag = ReadLeadingNumber<int32_t>(document.x_GetData()) == 1;
    return true;
}

// The "opt" attribute of the next element of that name into an option list;
// true when the list holds options afterwards.
inline bool ParseOptAttrib(CMarkup& document, const char* name, OptElement& member)
{
    if (!document.FindElem(name))
        return false;
    member.Parse(document.x_GetAttrib("opt"));
    return member.valid;
}

// The "min" and "max" attributes (missing or empty gives 0) into SetValue;
// true when the element was found.
inline bool ReadMinMaxAttribs(CMarkup& document, const char* name, MinMaxElement& member)
{
    if (!document.FindElem(name))
        return false;
    member.SetValue(ReadLeadingNumber<uint32_t>(document.x_GetAttrib("min")),
                    ReadLeadingNumber<uint32_t>(document.x_GetAttrib("max")));
    return true;
}

} // namespace CapabilityReader
} // namespace Zelvio
