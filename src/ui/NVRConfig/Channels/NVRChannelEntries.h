#pragma once

#include <corlink/Corlink.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The NVR's IP channel parameters read and changed at their byte offsets:
// the IP device table and the 64 channel entries, each with the access mode
// that says how the NVR reaches the camera. The Channels, Schedule and
// Files rows number their items through here alike.
namespace NVRChannelEntries {

constexpr int kEntries = 64;
enum Mode : uint8_t { kDirect = 0, kRelayed = 1, kIpServer = 2, kDdns = 5 };

// A client camera as the entries know it: its device and its channel there.
struct Camera {
    std::string name;  // the device's name, in the client's text
    std::string address;
    std::string user;
    std::string password;
    std::string serial;
    std::string ipServer;
    uint16_t port = 0;
    int loginType = 0;  // 0 address, 1 domain, 2 resolution server, 3 DDNS, 5 device ID
    int channelNo = 0;
    bool relayed = false;
    std::string serverAddress;
    uint16_t serverPort = 554;
    uint8_t serverTransport = 0;
    uint8_t transport = 0;
    uint8_t streamType = 0;
};

using Record = tagCORLINK_IPPARACFG_V40;

// The first entry the lists show: startDigitalChannel - 1, at least 0.
int First(const Record& record);
uint32_t DigitalCount(const Record& record);
uint8_t ModeOf(const Record& record, int entry);
// Mode 1, 2 or 5, or mode 0 with a device.
bool InUse(const Record& record, int entry);
// Free for a new camera; entries of unknown modes never are.
bool IsFree(const Record& record, int entry);
int InUseCount(const Record& record);
// The entries past the NVR's own channels, from First on: a camera is put
// on none beyond them.
int End(const Record& record);
// The entries from First to End that take a new camera.
int FreeCount(const Record& record);

// How strict a comparison of a camera with an entry is: the information
// text, the choice's "already on the NVR" and the marks after a save each
// have their own view of the device's login type.
enum class Match { Information, Offer, Marks };
bool IsCamera(const Record& record, int entry, const Camera& camera, Match how);
// Some entry from First on holds the camera.
bool AlreadyOn(const Record& record, const Camera& camera);

// The camera on the first free entry of the NVR's channels; the entry, or
// -1 when none is free or the camera cannot be reached that way.
int Add(Record& record, const Camera& camera);
// An entry emptied by its mode; a direct entry frees its device when no
// other entry uses it. False for modes the client does not write.
bool Clear(Record& record, int entry);

// One channel of a row's list: its text, its entry (the item data) and the
// NVR's channel number (entry + 1).
struct Item {
    QString text;
    int entry;
};
// The analog channels ("Camera01"...), then every digital channel in use,
// numbered from First ("IP Camera01"...).
std::vector<Item> ListItems(const Record& record, int analogCount, const QString& analogPrefix,
                            const QString& digitalPrefix);
QString DigitalText(const Record& record, int entry, const QString& prefix);

}  // namespace NVRChannelEntries
