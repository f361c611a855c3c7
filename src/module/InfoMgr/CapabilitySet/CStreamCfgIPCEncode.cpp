// The stream configuration business's reading of a channel's encoding
// capability document.
#include "CStreamCfgBusiness.h"

#include <zorp/Zorp.h>

#include <pugixml.hpp>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

namespace Zelvio {

namespace {

constexpr uint32_t kAnswerSize = 3 * 1024 * 1024;
constexpr int kSlots = _tagIPCEncodeParameters::kSlots;

void SetDefaults(_tagIPCEncodeParameters* record)
{
    memset(record, 0, sizeof(*record));
    for (int i = 0; i < kSlots; ++i) {
        record->mainEncodeTypes[i] = -1;
        record->subEncodeTypes[i] = -1;
        record->mainResolutionIndex[i] = -1;
        record->subResolutionIndex[i] = -1;
        record->mainFrameRates[i] = -1;
        record->subFrameRates[i] = -1;
    }
}

std::string Trimmed(const char* text)
{
    std::string value = text ? text : "";
    size_t begin = 0, end = value.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(value[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(value[end - 1])))
        --end;
    return value.substr(begin, end - begin);
}

// A whole decimal number; anything else reads as 0, as the documents' own
// readers take it.
long long Decimal(const std::string& text, bool allowSign)
{
    const std::string item = Trimmed(text.c_str());
    if (item.empty())
        return 0;
    size_t digits = 0;
    if (allowSign && (item[0] == '-' || item[0] == '+'))
        digits = 1;
    if (digits == item.size())
        return 0;
    for (size_t i = digits; i < item.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(item[i])))
            return 0;
    }
    errno = 0;
    long long value = strtoll(item.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}

uint32_t Unsigned(const pugi::xml_node& node)
{
    long long value = Decimal(node.child_value(), false);
    return value > 0xFFFFFFFFll ? 0 : uint32_t(value);
}

struct Stream {
    int32_t* encodeTypes;
    int32_t* resolutionIndex;
    char (*resolutionName)[32];
    uint32_t* minBitrate;
    uint32_t* maxBitrate;
    int32_t* frameRates;
};

// A list whose first child (of any kind) is its "Range".
void ReadRange(const pugi::xml_node& element, int32_t* list)
{
    pugi::xml_node first = element.first_child();
    if (first.type() == pugi::node_element && strcmp(first.name(), "Range") == 0)
        CStreamCfgBusiness::PraseStrIndex(first.child_value(), list, kSlots);
}

void ReadStream(const pugi::xml_node& parent, const Stream& stream)
{
    for (pugi::xml_node element = parent.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element)
            continue;
        const char* name = element.name();
        if (strcmp(name, "VideoEncodeType") == 0) {
            ReadRange(element, stream.encodeTypes);
        } else if (strcmp(name, "VideoResolutionList") == 0) {
            // Every child counts for the numbering, comments included; only
            // the first 30 have a slot.
            int slot = 0;
            for (pugi::xml_node child = element.first_child(); child && slot < kSlots;
                 child = child.next_sibling(), ++slot) {
                if (child.type() != pugi::node_element || strcmp(child.name(), "VideoResolutionEntry") != 0)
                    continue;
                stream.resolutionIndex[slot] = int32_t(Unsigned(child.child("Index")));
                const char* text = child.child("Name").child_value();
                memset(stream.resolutionName[slot], 0, 32);
                memcpy(stream.resolutionName[slot], text, strnlen(text, 32));
            }
        } else if (strcmp(name, "VideoBitrate") == 0) {
            *stream.minBitrate = Unsigned(element.child("Min"));
            *stream.maxBitrate = Unsigned(element.child("Max"));
        } else if (strcmp(name, "VideoFrameRate") == 0) {
            ReadRange(element, stream.frameRates);
        }
    }
}

template <typename Visit> void EachChild(const pugi::xml_node& parent, const char* name, Visit visit)
{
    for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name))
        visit(child);
}

}  // namespace

void CStreamCfgBusiness::PraseStrIndex(const std::string& text, int32_t* list, int bound)
{
    if (!list)
        return;
    size_t begin = 0;
    int slot = 0;
    while (slot < kSlots) {
        size_t comma = text.find(',', begin);
        std::string item = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        long long value = Decimal(item, true);
        if (value < 0 || value >= bound)
            return;
        list[slot++] = int32_t(value);
        if (comma == std::string::npos)
            return;
        begin = comma + 1;
    }
}

void CStreamCfgBusiness::ParseIPCEncodeInfo(const char* document, _tagIPCEncodeParameters* record)
{
    if (!document || !record)
        return;
    pugi::xml_document dom;
    // Comments stay children, so that they count in the resolution list.
    if (!dom.load_string(document, pugi::parse_default | pugi::parse_comments))
        return;
    pugi::xml_node root = dom.document_element();
    if (strcmp(root.name(), "AudioVideoCompressInfo") != 0)
        return;
    const Stream mainStream { record->mainEncodeTypes, record->mainResolutionIndex, record->mainResolutionName,
                              &record->mainMinBitrate, &record->mainMaxBitrate, record->mainFrameRates };
    const Stream subStream { record->subEncodeTypes, record->subResolutionIndex, record->subResolutionName,
                             &record->subMinBitrate, &record->subMaxBitrate, record->subFrameRates };
    EachChild(root, "VideoCompressInfo", [&](const pugi::xml_node& video) {
        EachChild(video, "ChannelList", [&](const pugi::xml_node& list) {
            EachChild(list, "ChannelEntry", [&](const pugi::xml_node& entry) {
                for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
                    if (child.type() != pugi::node_element)
                        continue;
                    if (strcmp(child.name(), "ChannelNumber") == 0) {
                        record->channel = Unsigned(child);
                    } else if (strcmp(child.name(), "MainChannel") == 0) {
                        ReadStream(child, mainStream);
                    } else if (strcmp(child.name(), "SubChannelList") == 0) {
                        EachChild(child, "SubChannelEntry",
                                  [&](const pugi::xml_node& sub) { ReadStream(sub, subStream); });
                    }
                }
            });
        });
    });
}

int CStreamCfgBusiness::GetIPCEncodeParameters(int userId, int channel, _tagIPCEncodeParameters* record) const
{
    if (!record)
        return -1;
    auto parameters = std::make_unique<_tagIPCEncodeParameters>();
    SetDefaults(parameters.get());
    if (userId < 0 || channel < 0) {
        *record = *parameters;
        return -1;
    }
    // The answer buffer lives for this call only; without it the defaults
    // go back.
    std::unique_ptr<char[]> answer(new (std::nothrow) char[kAnswerSize]);
    if (!answer) {
        *record = *parameters;
        return -1;
    }
    memset(answer.get(), 0, kAnswerSize);
    char request[512];
    const int length = snprintf(request, sizeof(request),
                                "<AudioVideoCompressInfo><AudioChannelNumber>%d</AudioChannelNumber>"
                                "<VoiceTalkChannelNumber>1</VoiceTalkChannelNumber><VideoChannelNumber>%d"
                                "</VideoChannelNumber></AudioVideoCompressInfo>",
                                channel, channel);
    const clock_t started = clock();
    bool answered = CORLINK_GetDeviceAbility(userId, CORLINK_ABILITY_AV_COMPRESSION_CHANNEL, request,
                                             uint32_t(length), answer.get(), kAnswerSize)
        != 0;
    const int ticks = int(clock() - started);
    ZORP_OutputDebug(answered ? "--OL--- sus: %d" : "--OL--- fal: %d", ticks);
    if (!answered) {
        memset(answer.get(), 0, kAnswerSize);
        answered = CORLINK_GetDeviceAbility(userId, CORLINK_ABILITY_AV_COMPRESSION, nullptr, 0, answer.get(),
                                            kAnswerSize)
            != 0;
        if (!answered)
            ZORP_OutputDebug("CORLINK_GetDeviceAbility failed. CORLINK_GetLastError = %d", int(CORLINK_GetLastError()));
    }
    if (answered) {
        // A device that fills the whole buffer leaves no terminator.
        answer[kAnswerSize - 1] = '\0';
        ParseIPCEncodeInfo(answer.get(), parameters.get());
    }
    *record = *parameters;
    return answered ? 0 : -1;
}

}  // namespace Zelvio
