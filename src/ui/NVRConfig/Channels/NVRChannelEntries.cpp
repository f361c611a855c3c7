#include "NVRChannelEntries.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "Public/GuiHelper.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace NVRChannelEntries {

namespace {

constexpr size_t kDigitalCount = 12;
constexpr size_t kStartDigital = 16;
constexpr size_t kDevices = 84;
constexpr size_t kDeviceBytes = 296;
constexpr size_t kChannels = 19028;
constexpr size_t kChannelBytes = 496;
constexpr int kDeviceSlots = 64;

// device entry
constexpr size_t kDevEnabled = 0, kDevProtocol = 1, kDevQuickAdd = 2, kDevUser = 4, kDevPassword = 36,
                 kDevDomain = 52, kDevIpv4 = 116, kDevIpv6 = 132, kDevPort = 260;
// channel entry, by mode
constexpr size_t kMode = 0;
constexpr size_t kDirectDevice = 5, kDirectChannel = 6, kDirectBlock = 36;
constexpr size_t kRelayValid = 8, kRelayServer = 12, kRelayServerPort = 156, kRelayServerTransport = 158,
                 kRelaySourceIpv4 = 228, kRelaySourceIpv6 = 244, kRelaySourcePort = 372, kRelaySourceChannel = 374,
                 kRelaySourceTransport = 375, kRelaySourceStream = 376, kRelayVendor = 377, kRelayDomain = 384,
                 kRelayUser = 448, kRelayPassword = 480, kRelayBlock = 492;
constexpr size_t kServerEnabled = 4, kServerAddress = 8, kServerPort = 152, kServerNameLength = 154,
                 kServerName = 156, kServerSerialLength = 188, kServerSerial = 194, kServerUser = 242,
                 kServerPassword = 274, kServerChannel = 290, kServerBlock = 298;
constexpr size_t kDdnsEnabled = 4, kDdnsServer = 8, kDdnsPort = 72, kDdnsAliasLength = 74, kDdnsAlias = 76,
                 kDdnsSerialLength = 108, kDdnsSerial = 112, kDdnsUser = 160, kDdnsPassword = 192,
                 kDdnsChannel = 208, kDdnsBlock = 216;

// The record's own layout agrees with the offsets above.
static_assert(offsetof(Record, digitalChannelCount) == kDigitalCount, "layout");
static_assert(offsetof(Record, firstDigitalChannel) == kStartDigital, "layout");
static_assert(offsetof(Record, ipDevice) == kDevices && sizeof(CORLINK_IPDEVINFO) == kDeviceBytes, "layout");
static_assert(offsetof(Record, streamMode) == kChannels && sizeof(CORLINK_STREAM_MODE) == kChannelBytes, "layout");
static_assert(offsetof(CORLINK_IPDEVINFO, domain) == kDevDomain && offsetof(CORLINK_IPDEVINFO, address) == kDevIpv4
        && offsetof(CORLINK_IPDEVINFO, port) == kDevPort,
    "layout");
static_assert(offsetof(CORLINK_STREAM_MODE, data) + offsetof(CORLINK_STREAM_MODE_DIRECT, ipDeviceId) == kDirectDevice
        && offsetof(CORLINK_STREAM_MODE, data) + offsetof(CORLINK_STREAM_MODE_DIRECT, channel) == kDirectChannel,
    "layout");
static_assert(kDirectBlock + 4 <= kChannelBytes && kRelayBlock + 4 == kChannelBytes && kServerBlock + 4 <= kChannelBytes
        && kDdnsBlock + 4 <= kChannelBytes,
    "mode blocks inside an entry");

RecordView View(const Record& record)
{
    return RecordView::Of(record);
}

size_t Entry(int entry)
{
    return kChannels + kChannelBytes * size_t(entry);
}

size_t Device(int id)
{
    return kDevices + kDeviceBytes * size_t(id - 1);
}

std::string Text(const RecordView& view, size_t offset, size_t width)
{
    return view.Text(offset, width, RecordCodec::Ascii).toStdString();
}

void PutText(RecordView& view, size_t offset, size_t width, const std::string& text)
{
    view.SetText(offset, width, QString::fromStdString(text), RecordCodec::Ascii);
}

void Zero(Record& record, size_t offset, size_t width)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    std::fill(bytes + offset, bytes + offset + width, uint8_t(0));
}

bool AddressIs(const RecordView& view, size_t device, const std::string& address, bool domainToo, bool ipToo)
{
    return (ipToo && (Text(view, device + kDevIpv4, 16) == address || Text(view, device + kDevIpv6, 128) == address))
        || (domainToo && Text(view, device + kDevDomain, 64) == address);
}

}  // namespace

int First(const Record& record)
{
    const uint32_t start = View(record).UInt(kStartDigital, 4);
    return start < 1 ? 0 : int(std::min<uint32_t>(start, kEntries)) - 1;
}

uint32_t DigitalCount(const Record& record)
{
    return View(record).UInt(kDigitalCount, 4);
}

uint8_t ModeOf(const Record& record, int entry)
{
    return uint8_t(View(record).UInt(Entry(entry) + kMode, 1));
}

bool InUse(const Record& record, int entry)
{
    const uint8_t mode = ModeOf(record, entry);
    return mode == kRelayed || mode == kIpServer || mode == kDdns
        || (mode == kDirect && View(record).UInt(Entry(entry) + kDirectDevice, 1) != 0);
}

bool IsFree(const Record& record, int entry)
{
    const RecordView view = View(record);
    const size_t at = Entry(entry);
    switch (ModeOf(record, entry)) {
    case kDirect:
        return view.UInt(at + kDirectDevice, 1) == 0;
    case kRelayed:
        return view.UInt(at + kRelayValid, 1) == 0;
    case kIpServer:
        return view.UInt(at + kServerEnabled, 1) == 0;
    case kDdns:
        return view.UInt(at + kDdnsEnabled, 1) == 0;
    default:
        return false;
    }
}

int InUseCount(const Record& record)
{
    int count = 0;
    for (int entry = 0; entry < kEntries; ++entry)
        count += InUse(record, entry) ? 1 : 0;
    return count;
}

int End(const Record& record)
{
    return int(std::min<uint32_t>(uint32_t(First(record)) + std::min<uint32_t>(DigitalCount(record), kEntries),
                                  kEntries));
}

int FreeCount(const Record& record)
{
    int count = 0;
    for (int entry = First(record); entry < End(record); ++entry)
        count += IsFree(record, entry) ? 1 : 0;
    return count;
}

bool IsCamera(const Record& record, int entry, const Camera& camera, Match how)
{
    const RecordView view = View(record);
    const size_t at = Entry(entry);
    const auto channel = [&](size_t offset) { return int(view.UInt(at + offset, 1)) == camera.channelNo; };
    switch (ModeOf(record, entry)) {
    case kDirect: {
        const uint32_t id = view.UInt(at + kDirectDevice, 1);
        if (id == 0 || id > uint32_t(kDeviceSlots) || !channel(kDirectChannel))
            return false;
        const size_t device = Device(int(id));
        if (view.UInt(device + kDevPort, 2) != camera.port)
            return false;
        if (how == Match::Marks && camera.loginType == 1)
            return AddressIs(view, device, camera.address, true, false);
        if (camera.loginType != 0 && camera.loginType != 1)
            return false;
        return AddressIs(view, device, camera.address, true, true);
    }
    case kRelayed:
        return view.UInt(at + kRelaySourcePort, 2) == camera.port && channel(kRelaySourceChannel)
            && (Text(view, at + kRelaySourceIpv4, 16) == camera.address
                || Text(view, at + kRelaySourceIpv6, 128) == camera.address
                || Text(view, at + kRelayDomain, 64) == camera.address);
    case kIpServer:
        return (how == Match::Information || camera.loginType == 2)
            && Text(view, at + kServerSerial, 48) == camera.serial && channel(kServerChannel);
    case kDdns:
        return (how == Match::Information || camera.loginType == 3)
            && Text(view, at + kDdnsSerial, 48) == camera.serial && channel(kDdnsChannel);
    default:
        return false;
    }
}

bool AlreadyOn(const Record& record, const Camera& camera)
{
    for (int entry = First(record); entry < kEntries; ++entry) {
        if (IsCamera(record, entry, camera, Match::Offer))
            return true;
    }
    return false;
}

namespace {

// The device table's entry for the camera's device, a new one when none has
// it; -1 when the table is full.
int DeviceFor(Record& record, const Camera& camera, bool domain)
{
    RecordView view = RecordView::Of(record);
    for (int id = 1; id <= kDeviceSlots; ++id) {
        const size_t device = Device(id);
        if (view.UInt(device + kDevPort, 2) == camera.port
            && AddressIs(view, device, camera.address, domain, !domain))
            return id;
    }
    for (int id = 1; id <= kDeviceSlots; ++id) {
        const size_t device = Device(id);
        if (view.UInt(device + kDevEnabled, 1) != 0)
            continue;
        view.SetUInt(device + kDevEnabled, 1, 1);
        view.SetUInt(device + kDevProtocol, 1, 0);
        view.SetUInt(device + kDevQuickAdd, 1, 0);
        PutText(view, device + kDevUser, 32, camera.user);
        PutText(view, device + kDevPassword, 16, camera.password);
        Zero(record, device + kDevDomain, 64);
        if (domain) {
            PutText(view, device + kDevDomain, 64, camera.address);
            Zero(record, device + kDevIpv4, 16);
        } else if (qZelvio::ParseIpv6(QString::fromStdString(camera.address))) {
            PutText(view, device + kDevIpv6, 128, camera.address);
        } else {
            PutText(view, device + kDevIpv4, 16, camera.address);
        }
        view.SetUInt(device + kDevPort, 2, camera.port);
        return id;
    }
    return -1;
}

// Where an entry reached through a server (IP server or DDNS) keeps its
// fields; both are filled alike.
struct ServerLayout {
    uint8_t mode;
    size_t enabled, server, serverWidth, port;
    uint16_t portValue;
    size_t nameLength, name, serialLength, serial, user, password, channel;
};
constexpr ServerLayout kServerLayout { kIpServer, kServerEnabled, kServerAddress, 16, kServerPort, 7071,
    kServerNameLength, kServerName, kServerSerialLength, kServerSerial, kServerUser, kServerPassword, kServerChannel };
constexpr ServerLayout kDdnsLayout { kDdns, kDdnsEnabled, kDdnsServer, 64, kDdnsPort, 80, kDdnsAliasLength, kDdnsAlias,
    kDdnsSerialLength, kDdnsSerial, kDdnsUser, kDdnsPassword, kDdnsChannel };

void FillServerEntry(Record& record, size_t at, const ServerLayout& layout, const Camera& camera,
                     const QByteArray& name, const std::string& serial)
{
    RecordView view = RecordView::Of(record);
    view.SetUInt(at + kMode, 1, layout.mode);
    view.SetUInt(at + layout.enabled, 1, 1);
    PutText(view, at + layout.server, layout.serverWidth, camera.ipServer.substr(0, layout.serverWidth));
    view.SetUInt(at + layout.port, 2, layout.portValue);
    Zero(record, at + layout.name, 32);
    memcpy(reinterpret_cast<uint8_t*>(&record) + at + layout.name, name.constData(), size_t(name.size()));
    view.SetUInt(at + layout.nameLength, 2, uint32_t(name.size()));
    PutText(view, at + layout.serial, 48, serial);
    view.SetUInt(at + layout.serialLength, 2, uint32_t(serial.size()));
    PutText(view, at + layout.user, 32, camera.user);
    PutText(view, at + layout.password, 16, camera.password);
    view.SetUInt(at + layout.channel, 1, uint32_t(camera.channelNo));
}

}  // namespace

int Add(Record& record, const Camera& camera)
{
    int entry = -1;
    for (int k = First(record); k < End(record) && entry < 0; ++k) {
        if (IsFree(record, k))
            entry = k;
    }
    if (entry < 0)
        return -1;
    RecordView view = RecordView::Of(record);
    const size_t at = Entry(entry);
    if (camera.relayed) {
        view.SetUInt(at + kMode, 1, kRelayed);
        view.SetUInt(at + kRelayValid, 1, 1);
        PutText(view, at + kRelayServer, 16, camera.serverAddress);
        view.SetUInt(at + kRelayServerPort, 2, camera.serverPort);
        view.SetUInt(at + kRelayServerTransport, 1, camera.serverTransport);
        const QString address = QString::fromStdString(camera.address);
        Zero(record, at + kRelaySourceIpv4, 16);
        Zero(record, at + kRelaySourceIpv6, 128);
        Zero(record, at + kRelayDomain, 64);
        if (qZelvio::IsAvailableIpv4(address))
            PutText(view, at + kRelaySourceIpv4, 16, camera.address);
        else if (qZelvio::ParseIpv6(address))
            PutText(view, at + kRelaySourceIpv6, 128, camera.address);
        else
            PutText(view, at + kRelayDomain, 64, camera.address);
        view.SetUInt(at + kRelaySourcePort, 2, camera.port);
        view.SetUInt(at + kRelaySourceChannel, 1, uint32_t(camera.channelNo));
        view.SetUInt(at + kRelaySourceTransport, 1, camera.transport);
        view.SetUInt(at + kRelaySourceStream, 1, camera.streamType);
        view.SetUInt(at + kRelayVendor, 1, 0);
        PutText(view, at + kRelayUser, 32, camera.user);
        PutText(view, at + kRelayPassword, 16, camera.password);
        return entry;
    }
    const QByteArray name = qZelvio::ConvertFromUnicodeByteArray(QString::fromStdString(camera.name)).left(32);
    const std::string serial = camera.serial.substr(0, 48);
    switch (camera.loginType) {
    case 0:
    case 1: {
        const bool domain = camera.loginType == 1;
        RecordView probe = RecordView::Of(record);
        // A device and channel already on the NVR are not added twice.
        for (int id = 1; id <= kDeviceSlots; ++id) {
            const size_t device = Device(id);
            if (probe.UInt(device + kDevPort, 2) != camera.port
                || !AddressIs(probe, device, camera.address, domain, !domain))
                continue;
            for (int k = 0; k < kEntries; ++k) {
                if (ModeOf(record, k) == kDirect && int(probe.UInt(Entry(k) + kDirectDevice, 1)) == id
                    && int(probe.UInt(Entry(k) + kDirectChannel, 1)) == camera.channelNo)
                    return -1;
            }
            break;
        }
        const int id = DeviceFor(record, camera, domain);
        if (id < 0)
            return -1;
        view.SetUInt(at + kMode, 1, kDirect);
        view.SetUInt(at + kDirectDevice, 1, uint32_t(id));
        view.SetUInt(at + kDirectChannel, 1, uint32_t(camera.channelNo));
        return entry;
    }
    case 2:
        FillServerEntry(record, at, kServerLayout, camera, name, serial);
        return entry;
    case 3:
        // The alias's length goes with it, as the resolution server's does.
        FillServerEntry(record, at, kDdnsLayout, camera, name, serial);
        return entry;
    default:
        return -1;
    }
}

bool Clear(Record& record, int entry)
{
    RecordView view = RecordView::Of(record);
    const size_t at = Entry(entry);
    switch (ModeOf(record, entry)) {
    case kDirect: {
        const uint32_t id = view.UInt(at + kDirectDevice, 1);
        Zero(record, at + 4, kDirectBlock);
        if (id == 0 || id > uint32_t(kDeviceSlots))
            return true;
        for (int k = 0; k < kEntries; ++k) {
            if (k != entry && ModeOf(record, k) == kDirect && view.UInt(Entry(k) + kDirectDevice, 1) == id)
                return true;
        }
        Zero(record, Device(int(id)), kDeviceBytes);
        return true;
    }
    case kRelayed:
        view.SetUInt(at + kMode, 1, kDirect);
        Zero(record, at + 4, kRelayBlock);
        return true;
    case kIpServer:
        view.SetUInt(at + kMode, 1, kDirect);
        Zero(record, at + 4, kServerBlock);
        return true;
    case kDdns:
        view.SetUInt(at + kMode, 1, kDirect);
        Zero(record, at + 4, kDdnsBlock);
        return true;
    default:
        return false;
    }
}

QString DigitalText(const Record& record, int entry, const QString& prefix)
{
    return prefix + QString::asprintf("%02d", entry - First(record) + 1);
}

std::vector<Item> ListItems(const Record& record, int analogCount, const QString& analogPrefix,
                            const QString& digitalPrefix)
{
    std::vector<Item> items;
    for (int i = 0; i < analogCount; ++i)
        items.push_back({ analogPrefix + QString::asprintf("%02d", i + 1), i });
    for (int entry = First(record); entry < kEntries; ++entry) {
        if (InUse(record, entry))
            items.push_back({ DigitalText(record, entry, digitalPrefix), entry });
    }
    return items;
}

}  // namespace NVRChannelEntries
