#pragma once

#include <corlink/Corlink.h>

#include <QString>

#include <vector>

// Reading the IP parameters record of a recorder: which IP channel slots it
// shows, the IP device entry a slot names, and the first free entry. Device
// entries are numbered from 1; a slot naming 0 or a number above 64 names
// none.
namespace IpChannels {

constexpr int kSlots = 64;
constexpr int kDeviceEntries = 64;
// Source kinds of a stream-mode entry.
constexpr uint8_t kKindDirect = 0;
constexpr uint8_t kKindServer = 2;
constexpr uint8_t kKindDdns = 5;

// The entry a slot names, or null.
const CORLINK_IPDEVINFO* DeviceOf(const CORLINK_IPPARACFG_V40& record, int slot);
CORLINK_IPDEVINFO* DeviceOf(CORLINK_IPPARACFG_V40& record, int slot);
// The number (1 to 64) of the first entry not in use; 0 when all are.
int FreeDeviceNumber(const CORLINK_IPPARACFG_V40& record);

// A fixed-width text field of a record: up to its first NUL, at most its
// width, in the device codec (or as plain 8-bit text).
QString FieldText(const char* field, size_t width, bool deviceCodec = true);
template <size_t N> QString FieldText(const char (&field)[N], bool deviceCodec = true)
{
    return FieldText(field, N, deviceCodec);
}
// The text into the field, cut to its width at a character, zero-padded;
// the number of bytes written.
size_t SetFieldText(char* field, size_t width, const QString& text, bool deviceCodec = true);
template <size_t N> size_t SetFieldText(char (&field)[N], const QString& text, bool deviceCodec = true)
{
    return SetFieldText(field, N, text, deviceCodec);
}

// The slots the Channels page lists, in order: a direct slot naming a
// device, a server or DDNS slot with its server; the first slot of another
// kind, or a server or DDNS slot without a server, ends the list.
std::vector<int> ListedSlots(const CORLINK_IPPARACFG_V40& record);
// The free slots below maxChannels an added channel may take, by the same
// kinds: a direct slot without a device, or the first server or DDNS slot
// without a server (which ends the list).
std::vector<int> FreeSlots(const CORLINK_IPPARACFG_V40& record, int maxChannels);

// Whether any of the first 32 analog enable bytes differs: the device
// restarts for those.
bool IsAnalogChannelChangeV40(const CORLINK_IPPARACFG_V40& a, const CORLINK_IPPARACFG_V40& b);

}  // namespace IpChannels
