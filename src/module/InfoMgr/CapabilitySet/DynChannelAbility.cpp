#include "DynChannelAbility.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

DynChannelAbility::DynChannelAbility(const std::string& text)
{
    Parse(text);
}

void DynChannelAbility::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "DynChannelAbility");
    uint32_t number = 0;
    if (ReadContentNumber(document, "channelNO", number)) {
        channelNO = static_cast<int32_t>(number);
        valid = true;
    }
    if (ParseChild(document, "chanNICConfig", chanNICConfig))
        valid = true;
}

chanNICConfig::chanNICConfig(const std::string& text)
{
    Parse(text);
}

void chanNICConfig::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    uint32_t select = 0;
    if (ReadContentNumber(document, "NICSelect", select)) {
        NICSelect = select != 0;
        valid = true;
    }
    if (ParseOptAttrib(document, "NICType", NICType))
        valid = true;
}

} // namespace Zelvio
