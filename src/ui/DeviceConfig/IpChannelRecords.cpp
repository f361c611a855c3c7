/*
 * Looks up and edits entries in a recorder's IP parameters record without keeping state of its
 * own. The slot lists walk the stream modes in order and decide by source kind whether a slot is
 * taken, free or the end of the usable run. Server names are read through FieldText as plain 8-bit
 * text, not in the device codec.
 */
#include "IpChannelRecords.h"

#include "Dialogs/RecordView.h"

#include <cstring>

namespace IpChannels {

namespace {

RecordCodec CodecOf(bool deviceCodec)
{
    return deviceCodec ? RecordCodec::Device : RecordCodec::Ascii;
}

// An address of all zeros counts as no server, the same as an empty field.
bool NoServer(const QString& server)
{
    return server.isEmpty() || server == QLatin1String("0.0.0.0");
}

}  // namespace

const CORLINK_IPDEVINFO* DeviceOf(const CORLINK_IPPARACFG_V40& record, int slot)
{
    if (slot < 0 || slot >= kSlots)
        return nullptr;
    // Device numbers start at 1, so number 1 gives ipDevice[0] and 64 gives ipDevice[63]; 0 means
    // no device.
    const int number = record.streamMode[slot].direct.ipDeviceId;
    return number >= 1 && number <= kDeviceEntries ? &record.ipDevice[number - 1] : nullptr;
}

CORLINK_IPDEVINFO* DeviceOf(CORLINK_IPPARACFG_V40& record, int slot)
{
    // The cast to const picks the other overload; without it this function would call itself
    // forever. Dropping const again is fine because the record came in mutable.
    return const_cast<CORLINK_IPDEVINFO*>(DeviceOf(static_cast<const CORLINK_IPPARACFG_V40&>(record), slot));
}

int FreeDeviceNumber(const CORLINK_IPPARACFG_V40& record)
{
    for (int i = 0; i < kDeviceEntries; ++i) {
        if (record.ipDevice[i].inUse == 0)
            return i + 1;
    }
    return 0;
}

QString FieldText(const char* field, size_t width, bool deviceCodec)
{
    return RecordView(const_cast<char*>(field), width).Text(0, width, CodecOf(deviceCodec));
}

size_t SetFieldText(char* field, size_t width, const QString& text, bool deviceCodec)
{
    RecordView view(field, width);
    view.SetText(0, width, text, CodecOf(deviceCodec));
    return strnlen(field, width);
}

std::vector<int> ListedSlots(const CORLINK_IPPARACFG_V40& record)
{
    std::vector<int> found;
    for (int s = 0; s < kSlots; ++s) {
        const CORLINK_STREAM_MODE& mode = record.streamMode[s];
        if (mode.kind == kKindDirect) {
            if (mode.direct.ipDeviceId != 0)
                found.push_back(s);
        } else if (mode.kind == kKindServer) {
            if (NoServer(FieldText(mode.server.server, false)))
                break;
            found.push_back(s);
        } else if (mode.kind == kKindDdns) {
            if (FieldText(mode.ddns.server, false).isEmpty())
                break;
            found.push_back(s);
        } else {
            break;
        }
    }
    return found;
}

std::vector<int> FreeSlots(const CORLINK_IPPARACFG_V40& record, int maxChannels)
{
    std::vector<int> found;
    for (int s = 0; s < maxChannels && s < kSlots; ++s) {
        const CORLINK_STREAM_MODE& mode = record.streamMode[s];
        if (mode.kind == kKindDirect) {
            if (mode.direct.ipDeviceId == 0)
                found.push_back(s);
        } else if (mode.kind == kKindServer || mode.kind == kKindDdns) {
            const QString server = mode.kind == kKindServer ? FieldText(mode.server.server, false)
                                                            : FieldText(mode.ddns.server, false);
            if (mode.kind == kKindServer ? NoServer(server) : server.isEmpty()) {
                // Direct slots are all collected, but just one server or DDNS slot is offered.
                // Direct device 3, direct device 0, empty server, direct device 0 gives slots 1
                // and 2.
                found.push_back(s);
                break;
            }
        } else {
            break;
        }
    }
    return found;
}

bool IsAnalogChannelChangeV40(const CORLINK_IPPARACFG_V40& a, const CORLINK_IPPARACFG_V40& b)
{
    return memcmp(a.analogEnable, b.analogEnable, 32) != 0;
}

}  // namespace IpChannels
