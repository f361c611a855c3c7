#include "Abilities.h"

#include "World.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace CorlinkSim {

namespace {

const uint32_t kBadRequest = 17;

bool IsNumber(const std::string& text)
{
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start || text.size() - start > 10)
        return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

bool IsNumberList(const std::string& text)
{
    size_t begin = 0;
    while (true) {
        size_t comma = text.find(',', begin);
        if (!IsNumber(text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin)))
            return false;
        if (comma == std::string::npos)
            return true;
        begin = comma + 1;
    }
}

void Escape(const char* text, std::string* out)
{
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': *out += "&amp;"; break;
        case '<': *out += "&lt;"; break;
        case '>': *out += "&gt;"; break;
        case '"': *out += "&quot;"; break;
        default: *out += *c;
        }
    }
}

// The one-line form a request must have: no declaration, no whitespace
// between tags, attribute values in double quotation marks, empty elements
// in the short form (an empty root in full form where the caller asks it).
void Canonical(const pugi::xml_node& node, bool fullEmpty, std::string* out)
{
    if (node.type() == pugi::node_pcdata) {
        Escape(node.value(), out);
        return;
    }
    *out += '<';
    *out += node.name();
    for (pugi::xml_attribute attribute : node.attributes()) {
        *out += ' ';
        *out += attribute.name();
        *out += "=\"";
        Escape(attribute.value(), out);
        *out += '"';
    }
    if (!node.first_child() && !fullEmpty) {
        *out += "/>";
        return;
    }
    *out += '>';
    for (pugi::xml_node child : node.children())
        Canonical(child, false, out);
    *out += "</";
    *out += node.name();
    *out += '>';
}

// Child elements of the root, which must hold nothing else.
bool Children(const pugi::xml_node& root, std::vector<pugi::xml_node>* children)
{
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            return false;
        children->push_back(child);
    }
    return true;
}

// An element holding only a text, without attributes.
bool TextOf(const pugi::xml_node& node, std::string* text)
{
    if (node.first_attribute())
        return false;
    pugi::xml_node child = node.first_child();
    if (!child) {
        text->clear();
        return true;
    }
    if (child.type() != pugi::node_pcdata || child.next_sibling())
        return false;
    *text = child.value();
    return true;
}

bool IsEmptyElement(const pugi::xml_node& node)
{
    return !node.first_attribute() && !node.first_child();
}

bool Named(const pugi::xml_node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// The number element of that name, taken as the request's channel.
bool ChannelNumber(const pugi::xml_node& node, const char* name, int32_t* channel)
{
    std::string text;
    if (!Named(node, name) || !TextOf(node, &text) || !IsNumber(text))
        return false;
    *channel = int32_t(std::stol(text));
    return true;
}

// A channel list or "0xff"; a single number is the request's channel.
bool ChannelList(const pugi::xml_node& node, const char* name, bool allowAll, int32_t* channel)
{
    std::string text;
    if (!Named(node, name) || !TextOf(node, &text))
        return false;
    if (allowAll && text == "0xff")
        return true;
    if (!IsNumberList(text))
        return false;
    if (IsNumber(text))
        *channel = int32_t(std::stol(text));
    return true;
}

bool VersionOnly(const pugi::xml_node& root)
{
    pugi::xml_attribute version = root.first_attribute();
    return version && std::strcmp(version.name(), "version") == 0 && std::strcmp(version.value(), "2.0") == 0
        && !version.next_attribute();
}

bool CheckShape(uint32_t ability, const pugi::xml_node& root, const std::vector<pugi::xml_node>& children,
                int32_t* channel)
{
    switch (ability) {
    case 4: {
        std::string text;
        if (!Named(root, "CurrentCompressInfo") || root.first_attribute() || children.size() != 3)
            return false;
        const char* names[] = { "VideoEncodeType", "VideoResolution" };
        if (!ChannelNumber(children[0], "ChannelNumber", channel))
            return false;
        for (size_t i = 0; i < 2; ++i) {
            if (!Named(children[i + 1], names[i]) || !TextOf(children[i + 1], &text) || !IsNumber(text))
                return false;
        }
        return true;
    }
    case 8: {
        if (!Named(root, "AudioVideoCompressInfo") || root.first_attribute())
            return false;
        const char* names[] = { "AudioChannelNumber", "VoiceTalkChannelNumber", "VideoChannelNumber" };
        size_t next = 0;
        for (const pugi::xml_node& child : children) {
            while (next < 3 && !Named(child, names[next]))
                ++next;
            if (next == 3)
                return false;
            int32_t one = -1;
            if (!ChannelList(child, names[next], false, &one))
                return false;
            if (next == 2)
                *channel = one;
            ++next;
        }
        return true;
    }
    case 9:
        return Named(root, "CAMERAPARA") && !root.first_attribute() && children.size() == 1
            && ChannelList(children[0], "ChannelNumber", true, channel);
    case 10:
        return Named(root, "AlarmAbility") && VersionOnly(root) && children.size() == 1
            && ChannelList(children[0], "channelID", true, channel);
    case 11:
        return Named(root, "DynChannelAbility") && VersionOnly(root) && children.size() == 1
            && ChannelNumber(children[0], "channelNO", channel);
    case 13:
        return Named(root, "NetAppAbility") && VersionOnly(root) && children.size() == 1
            && IsEmptyElement(children[0]);
    case 14:
    case 15:
        return Named(root, ability == 14 ? "VideoPicAbility" : "JpegCaptureAbility") && VersionOnly(root)
            && (children.size() == 1 || children.size() == 2) && ChannelNumber(children[0], "channelNO", channel)
            && (children.size() == 1 || IsEmptyElement(children[1]));
    default:
        return false;
    }
}

}  // namespace

uint32_t CheckAbilityRequest(uint32_t ability, const void* request, uint32_t size, int32_t* channel)
{
    *channel = -1;
    switch (ability) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
        return request == nullptr && size == 0 ? 0 : kBadRequest;
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
        break;
    default:
        return 0;  // numbers this device knows no request shape of
    }
    if (!request || size == 0)
        return kBadRequest;
    // The length counts the text alone, without a terminator.
    const std::string text(static_cast<const char*>(request), size);
    if (text.find('\0') != std::string::npos || text.compare(0, 2, "<?") == 0)
        return kBadRequest;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
        return kBadRequest;
    pugi::xml_node root = document.first_child();
    if (!root || root.type() != pugi::node_element || root.next_sibling())
        return kBadRequest;
    std::vector<pugi::xml_node> children;
    if (!Children(root, &children))
        return kBadRequest;
    std::string canonical;
    Canonical(root, ability == 8, &canonical);
    if (canonical != text)
        return kBadRequest;
    return CheckShape(ability, root, children, channel) ? 0 : kBadRequest;
}

const std::string* FindAbilityDocument(const SimDevice& device, const Profile* profile, uint32_t ability,
                                       int32_t channel)
{
    if (channel >= 0) {
        auto own = device.channelAbilities.find({ ability, channel });
        if (own != device.channelAbilities.end())
            return &own->second;
    }
    auto own = device.abilities.find(ability);
    if (own != device.abilities.end())
        return &own->second;
    if (!profile)
        return nullptr;
    if (channel >= 0) {
        auto shared = profile->channelAbilities.find({ ability, channel });
        if (shared != profile->channelAbilities.end())
            return &shared->second;
    }
    auto shared = profile->abilities.find(ability);
    return shared == profile->abilities.end() ? nullptr : &shared->second;
}

}  // namespace CorlinkSim
