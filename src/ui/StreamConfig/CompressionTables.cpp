#include "CompressionTables.h"

#include "Public/GuiHelper.h"

#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace CompressionTables {

namespace {

constexpr const char* kContext = "AdvancedResolutionCfg";
constexpr int kBitrates[] = { 16, 32, 48, 64, 80, 96, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768,
    896, 1024, 1280, 1536, 1792, 2048, 3072, 4096, 8192, 16384 };
constexpr const char* kFrameRates[] = { QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "Full Frame"), "1/16",
    "1/8", "1/4", "1/2", "1", "2", "4", "6", "8", "10", "12", "16", "20", "15", "18", "22" };
constexpr uint32_t kSelfDefinedFlag = 0x80000000u;
constexpr int kKbpsShift = 10;
constexpr uint32_t kBitrateListType = 6;
constexpr uint32_t kFrameRateListType = 4;
constexpr size_t kRoomLists = 12;
constexpr size_t kRoomNodes = 256;

struct Coded {
    int code;
    const char* text;
};
constexpr Coded kEncodings[] = { { 0, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "TVX_H264") },
    { 1, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "STD_H264") },
    { 2, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "STD_MPEG4") },
    { 7, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "M_JPEG") } };
constexpr Coded kComplexities[] = { { 0, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "Low") },
    { 1, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "Middle") },
    { 2, QT_TRANSLATE_NOOP("AdvancedResolutionCfg", "High") } };

QString Translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

bool Holds(const std::vector<int32_t>& values, int code)
{
    return std::find(values.begin(), values.end(), code) != values.end();
}

template <size_t N> Items Offered(const Coded (&table)[N], const Zelvio::RangeElement& range)
{
    Items items;
    for (const Coded& coded : table) {
        if (Holds(range.values, coded.code))
            items.push_back({ Translated(coded.text), coded.code });
    }
    return items;
}

// A VideoBitrate given as a list of codes rather than bounds.
bool IsRange(const Zelvio::MinMaxOrRangeElement& bitrate)
{
    return !bitrate.minMax.valid && !bitrate.range.values.empty();
}

const Zelvio::VideoResolutionEntryOfAVCI* Matching(const Zelvio::MainChannel& section, int resolution)
{
    for (const auto& entry : section.VideoResolutionList) {
        if (entry.Index == resolution)
            return &entry;
    }
    return nullptr;
}

void AddCodesWithin(Items& items, int min, int max)
{
    for (int code = 1; code <= int(std::size(kBitrates)); ++code) {
        const int kbps = BitrateKbps(code);
        if (kbps >= min && kbps <= max)
            items.push_back({ BitrateText(code), code });
    }
}

void Complete(BitrateList& list, bool customBounds)
{
    list.items.push_back({ SelfDefineText(), kSelfDefineCode });
    list.bounded = true;
    list.customBounds = customBounds;
}

} // namespace

int BitrateKbps(int code)
{
    return code >= 1 && code <= int(std::size(kBitrates)) ? kBitrates[code - 1] : 0;
}

QString BitrateText(int code)
{
    const int kbps = BitrateKbps(code);
    return kbps ? QStringLiteral("%1Kbps").arg(kbps) : QString();
}

bool IsSelfDefined(uint32_t bitrate)
{
    return (bitrate & kSelfDefinedFlag) != 0;
}

int SelfDefinedKbps(uint32_t bitrate)
{
    return int((bitrate & ~kSelfDefinedFlag) >> kKbpsShift);
}

uint32_t EncodeSelfDefined(int kbps)
{
    const int clamped = std::clamp(kbps, kMinSelfDefinedKbps, kMaxSelfDefinedKbps);
    return kSelfDefinedFlag | (uint32_t(clamped) << kKbpsShift);
}

bool IsSelfDefineText(const QString& text)
{
    return text.contains(QLatin1String("self"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("def"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("Custom"), Qt::CaseInsensitive);
}

QString SelfDefineText()
{
    return QCoreApplication::translate(kContext, "self-define");
}

bool IsFrameRateCode(int code)
{
    return code >= 0 && code < int(std::size(kFrameRates));
}

QString FrameRateText(int code)
{
    if (!IsFrameRateCode(code))
        return {};
    return code == 0 ? Translated(kFrameRates[0]) : QString::fromLatin1(kFrameRates[code]);
}

Items DefaultBitrates()
{
    Items items;
    AddCodesWithin(items, 0, kMaxSelfDefinedKbps);
    items.push_back({ SelfDefineText(), kSelfDefineCode });
    return items;
}

Items FrameRates(const std::vector<int>& codes)
{
    Items items;
    for (int code : codes) {
        if (IsFrameRateCode(code))
            items.push_back({ FrameRateText(code), code });
    }
    return items;
}

std::vector<std::vector<AbilityNode>> AbilityLists(
    const CORLINK_PIC_ABILITY_ENTRY (&lists)[12], uint32_t listCount, uint32_t type)
{
    std::vector<std::vector<AbilityNode>> found;
    const size_t inUse = std::min<size_t>(listCount, kRoomLists);
    for (size_t index = 0; index < inUse; ++index) {
        const CORLINK_PIC_ABILITY_ENTRY& list = lists[index];
        if (list.type != type)
            continue;
        std::vector<AbilityNode>& nodes = found.emplace_back();
        const size_t count = std::min<size_t>(list.sizeCount, kRoomNodes);
        for (size_t at = 0; at < count; ++at) {
            const CORLINK_PIC_SIZE_ITEM& node = list.size[at];
            const char* name = node.name;
            nodes.push_back(
                { int32_t(node.sizeCode), QByteArray(name, int(strnlen(name, sizeof node.name))) });
        }
    }
    return found;
}

std::optional<Items> AbilityBitrates(const tagCORLINK_COMPRESSIONCFG_ABILITY& ability)
{
    const auto lists = AbilityLists(ability, kBitrateListType);
    if (lists.empty())
        return std::nullopt;
    Items items;
    for (const AbilityNode& node : lists.back()) {
        const QString description = qZelvio::ConvertToUnicode(node.description.constData(), true);
        items.push_back(
            { IsSelfDefineText(description) ? SelfDefineText() : BitrateText(node.value), node.value });
    }
    return items;
}

Items LimitFrameRates(const tagCORLINK_COMPRESSIONCFG_ABILITY& ability)
{
    const auto lists = AbilityLists(ability, kFrameRateListType);
    Items items;
    if (lists.empty())
        return items;
    for (const AbilityNode& node : lists.back()) {
        items.push_back(
            { node.value == 0 ? Translated(kFrameRates[0]) : QString::fromLatin1(node.description),
                node.value });
    }
    return items;
}

bool SupportsPerResolution(const Zelvio::MainChannel& section, int resolution)
{
    return !PerResolutionFrameRates(section, resolution).empty();
}

std::vector<int> PerResolutionFrameRates(const Zelvio::MainChannel& section, int resolution)
{
    for (const auto& entry : section.VideoResolutionList) {
        if (entry.Index == resolution && !entry.VideoFrameRate.empty())
            return { entry.VideoFrameRate.begin(), entry.VideoFrameRate.end() };
    }
    return {};
}

BitrateList SectionBitrates(const Zelvio::MainChannel& section, int resolution)
{
    // A per-resolution range keeps the document's order and sets the bounds
    // the confirm checks; the section's own is sorted and sets only the field's.
    const bool perResolution = SupportsPerResolution(section, resolution);
    const Zelvio::MinMaxOrRangeElement& bitrate
        = perResolution ? Matching(section, resolution)->VideoBitrate : section.VideoBitrate;
    BitrateList list;
    list.min = int(bitrate.minMax.min);
    list.max = int(bitrate.minMax.max);
    if (IsRange(bitrate)) {
        std::vector<int32_t> codes = bitrate.range.values;
        if (!perResolution)
            std::sort(codes.begin(), codes.end());
        for (int code : codes)
            list.items.push_back({ BitrateText(code), code });
        if (list.min < list.max)
            Complete(list, perResolution);
    } else {
        AddCodesWithin(list.items, list.min, list.max);
        Complete(list, perResolution);
    }
    return list;
}

Items EncodingTypes(const Zelvio::MainChannel& section)
{
    return Offered(kEncodings, section.VideoEncodeType);
}

Items Complexities(const Zelvio::MainChannel& section)
{
    return Offered(kComplexities, section.VideoEncodeEfficiency);
}

} // namespace CompressionTables
