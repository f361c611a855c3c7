#include "AlarmAbility.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

AlarmAbility::AlarmAbility(const std::string& text)
{
    Parse(text);
}

void AlarmAbility::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "AlarmAbility");
    while (document.FindElem("channelEntry")) {
        const std::string content = document.x_GetElemContent();
        if (!content.empty())
            channelEntries.emplace_back(content);
    }
    if (!channelEntries.empty())
        valid = true;
}

channelEntry::channelEntry(const std::string& text)
{
    Parse(text);
}

void channelEntry::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "channelID", channelID) && channelID != 0)
        valid = true;
    if (ParseChild(document, "PIRAlarm", PIRAlarm))
        valid = true;
    if (ParseChild(document, "wirelessAlarm", wirelessAlarm))
        valid = true;
    if (ParseChild(document, "CallHelpAlarm", CallHelpAlarm))
        valid = true;
}

PIRAlarm::PIRAlarm(const std::string& text)
{
    Parse(text);
}

void PIRAlarm::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "enabled", enabled))
        valid = true;
    if (ParseOptAttrib(document, "alarmHandleType", alarmHandleType))
        valid = true;
}

CallHelpAlarm::CallHelpAlarm(const std::string& text)
{
    Parse(text);
}

void CallHelpAlarm::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "enabled", enabled))
        valid = true;
    if (ParseOptAttrib(document, "alarmHandleType", alarmHandleType))
        valid = true;
}

wirelessAlarm::wirelessAlarm(const std::string& text)
{
    Parse(text);
}

void wirelessAlarm::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "enabled", enabled))
        valid = true;
    ReadMinMaxAttribs(document, "wirelessAlarmID", wirelessAlarmID);
    if (ParseOptAttrib(document, "alarmHandleType", alarmHandleType))
        valid = true;
}

} // namespace Zelvio
