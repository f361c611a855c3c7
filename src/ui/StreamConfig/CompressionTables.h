#pragma once

#include <corlink/Corlink.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Zelvio {
struct MainChannel;
}

// The codes of a stream's compression and the lists the advanced compression
// dialog offers, worked out from what a device tells of itself: the ability
// list records (capability queries 1024 to 1026) and the stream sections of
// the audio/video compression document. Pure functions: no widgets, no I/O.
namespace CompressionTables {

// An entry of a list: its text and the code it stands for.
struct Item {
    QString text;
    int code = 0;
    bool operator==(const Item& other) const { return text == other.text && code == other.code; }
};
using Items = std::vector<Item>;

// The code of the "self-define" entry the dialog adds itself.
constexpr int kSelfDefineCode = -1;
constexpr int kMinSelfDefinedKbps = 32;
constexpr int kMaxSelfDefinedKbps = 16384;

// Bitrate codes 1 to 27 and their rates; 0 for any other code.
int BitrateKbps(int code);
// "16Kbps" to "16384Kbps"; empty for any other code.
QString BitrateText(int code);
// A stored bitrate with bit 31 set is a self-defined rate.
bool IsSelfDefined(uint32_t bitrate);
int SelfDefinedKbps(uint32_t bitrate);
// A typed rate as stored, clamped to 32 to 16384 kbit/s.
uint32_t EncodeSelfDefined(int kbps);
// Whether a device's bitrate description names a self-defined rate.
bool IsSelfDefineText(const QString& text);
QString SelfDefineText();
// Frame-rate codes 0 to 16; empty for any other code.
QString FrameRateText(int code);
bool IsFrameRateCode(int code);

// The 27 bitrate codes in code order, then "self-define".
Items DefaultBitrates();
// One entry per code 0 to 16 of the list, in its order; others skipped.
Items FrameRates(const std::vector<int>& codes);

// One node of an ability list: its value and its description's bytes (up
// to the first zero, never beyond its 32 bytes).
struct AbilityNode {
    int32_t value = 0;
    QByteArray description;
};
// The lists of one type in record order, read within the record's room
// (12 lists of 256 nodes) whatever counts it states.
std::vector<std::vector<AbilityNode>> AbilityLists(
    const CORLINK_PIC_ABILITY_ENTRY (&lists)[12], uint32_t listCount, uint32_t type);
template <class Ability>
std::vector<std::vector<AbilityNode>> AbilityLists(const Ability& ability, uint32_t type)
{
    return AbilityLists(ability.entry, ability.entryCount, type);
}

// The Max Bitrate list of an ability record: its last bitrate list (type 6),
// a node described as self-defined reading "self-define"; empty without one.
std::optional<Items> AbilityBitrates(const tagCORLINK_COMPRESSIONCFG_ABILITY& ability);
// The frame rates of a limit answer: its last frame-rate list (type 4), the
// value 0 reading "Full Frame"; empty without one.
Items LimitFrameRates(const tagCORLINK_COMPRESSIONCFG_ABILITY& ability);

// What a stream section allows at one resolution code.
bool SupportsPerResolution(const Zelvio::MainChannel& section, int resolution);
std::vector<int> PerResolutionFrameRates(const Zelvio::MainChannel& section, int resolution);

// The Max Bitrate list a section gives, and the self-defined bounds that
// come with it: `bounded` when the field's validator and tooltip take min and
// max, `customBounds` when the confirm check takes them too.
struct BitrateList {
    Items items;
    bool bounded = false;
    bool customBounds = false;
    int min = 0;
    int max = 0;
};
BitrateList SectionBitrates(const Zelvio::MainChannel& section, int resolution);

// Encoding types 0, 1, 2, 7 and complexities 0 to 2 a section's ranges hold.
Items EncodingTypes(const Zelvio::MainChannel& section);
Items Complexities(const Zelvio::MainChannel& section);

} // namespace CompressionTables
