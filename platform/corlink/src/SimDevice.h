// One simulated device: what it is, how it is reached and what it stores.
#pragma once

#include "Raid.h"
#include "RecordCatalogue.h"

#include "corlink/CorlinkSim.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace CorlinkSim {

class BurntInLine;
class PtzHead;

struct ChannelState {
    std::string name;
    bool online = true;  // analog: the input works; IP: the camera is connected
};

struct IpAlarmInput {
    uint8_t ipDeviceId = 0;
    uint8_t input = 0;
    std::string name;
    std::vector<uint8_t> linkedChannels;  // channel indexes from the first channel
};

struct Registration {
    std::string server;  // address of the resolution server
    std::string name;  // empty: not known by name
    std::string serial;  // empty: not known by serial
};

struct NetDisk {
    std::string address;  // IPv4
    std::string directory;
};

// Recordings a recorder holds of another device's channel: an NVR finds them
// under its own channel number (channel, 0 for none), a PC recorder by the
// source device and its channel.
struct HeldRecordings {
    std::string sourceId;
    std::string sourceAddress;
    uint16_t sourcePort = 0;
    std::string sourceSerial;
    int32_t sourceChannel = 0;
    int32_t channel = 0;
    RecordCatalogue catalogue;
};

// An alarm a world file's <alarm> element makes the device raise once it is
// armed: the message every everyMs for the first forSeconds of each period.
struct ScriptedAlarm {
    int32_t command = 0x4000;
    uint32_t type = 3;
    uint32_t input = 0;
    std::vector<uint32_t> channels;
    std::vector<uint32_t> inputChannels;
    std::vector<uint32_t> disks;
    uint32_t everyMs = 1000;
    uint32_t forSeconds = 20;
    uint32_t periodSeconds = 120;
};

// A wireless network the device's Wi-Fi card sees.
struct AccessPoint {
    std::string ssid;
    uint32_t mode = 0;  // 0 managed, 1 ad hoc
    uint32_t security = 0;  // the Wi-Fi record's security modes
    uint32_t channel = 1;
    uint32_t signal = 0;
    uint32_t rate = 54;
};

// How the tunnel kit reaches a device by its ID.
enum class TunnelMode { None, Direct, PeerToPeer, Relay, NoLocalPort, Refused };

struct SimDevice {
    // identity
    std::string id;  // key in the world
    std::string name;
    std::string profile;
    uint16_t type = 1;
    std::string serial;
    uint32_t firmware = 0x00040001;  // major << 16 | minor
    uint32_t firmwareBuild = 25 << 16 | 12 << 8 | 1;  // year << 16 | month << 8 | day
    uint32_t dspVersion = 0x00010000;
    uint32_t dspBuild = 25 << 16 | 12 << 8 | 1;
    uint32_t panelVersion = 0;
    uint32_t hardwareVersion = 0;
    std::string typeName;  // the model the device reports, at most 24 bytes
    uint8_t ipcPlug = 0;
    uint32_t number = 1;  // the device number its parameters carry
    bool updateAvailable = false;

    // reaching it
    std::string address;  // empty: reachable only by its ID through the tunnel kit
    uint16_t port = 8000;
    uint16_t rtspPort = 554;
    std::vector<std::string> domains;
    std::vector<std::pair<std::string, std::string>> users;  // name, password
    // what the user list says of each account besides its password
    struct UserTraits {
        uint8_t level = 1;  // 0 guest, 1 operator, 2 administrator
        std::array<uint8_t, 32> localRights {};
        std::array<uint8_t, 32> remoteRights {};
        std::string ip;  // bound IPv4 address, empty for none
        std::array<uint8_t, 6> mac {};
        UserTraits() { localRights.fill(1), remoteRights.fill(1); }
    };
    std::map<std::string, UserTraits> userTraits;  // by user name
    std::vector<Registration> registrations;
    TunnelMode tunnel = TunnelMode::None;
    bool online = true;
    // a reboot: off line until it ends, after rebootTimeMs (0: until a
    // test ends it)
    uint32_t rebootTimeMs = 0;
    // kbit/s at which its playbacks and downloads flow at most, as its
    // network and disks allow; 0: as fast as the client takes them.
    uint32_t playbackRate = 0;
    bool rebooting = false;
    std::chrono::steady_clock::time_point rebootEnds;
    int reboots = 0;
    bool importReboots = false;  // a configuration file import restarts it
    // set by a write the device restarts after (its online upgrade); the
    // call takes it off line once the write is served
    bool restartAfterWrite = false;
    // Starts a reboot: off line from now for rebootTimeMs.
    void StartReboot();
    // Takes the offered firmware: the next minor version, no update offered
    // any more, kept across a restart; the device restarts after the write.
    void TakeOnlineUpgrade();
    // Ends a reboot whose time is up; whether the device is on line.
    bool IsOnline();
    uint32_t latencyMs = 0;
    uint32_t loginLatencyMs = 0;  // on top of latencyMs, for logins only
    uint32_t failNextLogin = 0;
    uint32_t alarmRefusal = 0;  // error of every alarm channel set-up, 0 none
    std::vector<ScriptedAlarm> alarmScript;

    // layout
    std::vector<ChannelState> analog;
    std::vector<ChannelState> ip;
    std::vector<bool> zeroEnabled;
    uint8_t firstChannel = 1;
    uint8_t firstIpChannel = 33;
    uint8_t alarmIns = 0;
    uint8_t alarmOuts = 0;
    uint8_t disks = 0;
    // each disk: capacity and free space in MB, its group, status and
    // attribute as the disk configuration gives them (one entry per disk)
    struct DiskSpace {
        uint32_t capacity = 1907729;  // a 2 TB disk
        uint32_t freeSpace = 953864;
        uint32_t group = 1;
        uint32_t status = 0;
        uint8_t attribute = 0;
        bool removed = false;  // deleted as invalid: listed nowhere, its number kept free
    };
    std::vector<DiskSpace> diskSpaces;
    uint8_t netInterfaces = 1;
    bool bonding = false;
    // the rates a flow test of an interface reports (send, receive in kbps),
    // by interface index; others report loads of their own
    std::map<int32_t, std::pair<uint32_t, uint32_t>> flowRates;
    uint8_t supportFlags = 0;
    std::vector<IpAlarmInput> ipAlarmInputs;
    // Motion on a channel (by index) records on these channels too, so an
    // event search of that channel's motion names them all.
    std::map<uint8_t, std::vector<uint8_t>> motionRecords;
    std::vector<NetDisk> netDisks;
    // backup disks attached to the recorder; a count of 0 or more is what
    // the disk list reports in place of theirs
    std::vector<CorlinkSim_BackupDisk> backupDisks;
    int64_t backupDiskCount = -1;
    std::vector<CorlinkSim_BackupRequest> backupRequests;
    // the RAID adapter, its disks, arrays and virtual disks (<raid>)
    RaidModel raid;

    // work states a test set, by channel number; they replace the derived ones
    std::map<int32_t, CorlinkSim_WorkState> workStates;

    // pictures
    bool jpegRefused = false;
    bool pictureAbility = true;
    std::vector<uint32_t> jpegSizes { 5, 0, 6, 9 };
    uint8_t resolution = 19;  // main-stream resolution code
    // pictures kept besides those taken at recorded events
    struct KeptPicture {
        int32_t channel = 1;
        std::string name;
        time_t time = 0;
        uint32_t size = 0;
        uint8_t type = 0;
        std::string cardNumber;
        bool fetchRefused = false;
    };
    std::vector<KeptPicture> keptPictures;
    int64_t picturesGiven = 0;
    // the device's own log, in the order it was given; the entries of one
    // <log> element share their texts, so that a long log stays small
    struct LogTexts {
        std::string localOperator;
        std::string remoteOperator;
        std::string remoteHost;
        std::string description;
    };
    struct LogEntry {
        time_t time = 0;
        uint32_t majorType = 0;
        uint32_t minorType = 0;
        uint32_t channel = 0;
        std::shared_ptr<const LogTexts> texts;
    };
    std::vector<LogEntry> logEntries;
    static LogEntry MakeLogEntry(const CorlinkSim_LogEntry& given);

    // data for the LAN search
    bool discoverable = false;
    bool activated = true;
    std::string mac;
    struct LanData {
        std::string mask = "255.255.255.0";
        std::string gateway;
        std::string ipv6;
        std::string ipv6Gateway;
        std::string startTime;
        std::string softVersion;
        std::string secondVersion;
        std::string typeText;
        std::string restoreCode;  // empty: no code restores the password
        std::string factoryPassword;  // the admin password a restore brings back
        uint32_t type = 0;  // the search library's device type
        uint8_t echo1 = 0x5a;  // the two bytes a network change must send back
        uint8_t echo2 = 0x01;
    } lan;

    // device-specific capability documents and configuration edits
    std::map<uint32_t, std::string> abilities;
    // documents given for one channel, by (number, channel); they win over
    // the number's own for a request that names that channel
    std::map<std::pair<uint32_t, int32_t>, std::string> channelAbilities;
    // test controls by ability number: a refusal code, and the least answer
    // buffer below which the device answers 43
    std::map<uint32_t, uint32_t> abilityErrors;
    std::map<uint32_t, uint32_t> abilityBufferNeeds;
    // binary ability list answers given by tests, by ability number
    std::map<uint32_t, CorlinkSim_AbilityLists> abilityLists;

    // the configuration store: blocks by (get command, channel); filled from
    // the profile's defaults on first use
    std::map<std::pair<uint32_t, int32_t>, std::vector<uint8_t>> store;
    // what the client wrote that the device keeps across a restart of the
    // client, in the simulation's state file
    struct Kept {
        bool users = false;  // a password changed
        bool activation = false;
        bool network = false;  // address, port and mask
        std::set<std::pair<uint32_t, int32_t>> blocks;  // store keys written
        bool raid = false;  // the arrays, spares or virtual disks changed
        bool tags = false;  // a tag inserted, renamed or deleted in a catalogue
        bool firmware = false;  // the online upgrade was taken
        bool presets = false;  // a PTZ preset set or cleared
        bool Any() const
        {
            return users || activation || network || raid || tags || firmware || presets || !blocks.empty();
        }
    } kept;
    // the brightness level the channel's live feeds picture, 0 until set;
    // their threads read it without the world's lock
    std::map<int32_t, std::shared_ptr<std::atomic<uint32_t>>> brightnessLevels;
    // what the video channels' feeds burn in (LiveFeeds.cpp), made on first use
    std::map<int32_t, std::shared_ptr<BurntInLine>> burntIn;
    // the store as the world made it, which a restore puts back
    std::map<std::pair<uint32_t, int32_t>, std::vector<uint8_t>> factoryStore;
    // injected errors by command (0 = every command) and by SDK function name
    std::map<uint32_t, uint32_t> rightsErrors;
    std::map<std::pair<uint32_t, int32_t>, uint32_t> channelErrors;  // by command and channel
    std::map<std::string, uint32_t> callErrors;
    CorlinkSim_RemoteControlState remoteControl;
    std::vector<AccessPoint> accessPoints;
    CorlinkSim_WifiState wifi;
    // the steps of long jobs by kind (CORLINK_SIM_JOB_*); none: the kind's own
    std::map<std::string, std::vector<CorlinkSim_JobStep>> jobScripts;
    // the e-mail block the last test mail started with
    std::vector<uint8_t> testedEmail;
    time_t clockOffset = 0;  // device clock minus this computer's

    // live streams, by (channel, kind): kind 0 main, 1 sub, 2 zero channel
    std::map<std::pair<int32_t, int>, int64_t> keyFrameRequests;
    std::set<std::pair<int32_t, int>> stalledStreams;
    uint32_t lastSession = 0;  // each connection and header change takes the next
    uint32_t failNextLiveOpen = 0;
    double livePace = NAN;  // frames a second; NaN: the process-wide pace

    // recordings by channel number, and the copies of other devices' ones
    std::map<int32_t, RecordCatalogue> recordings;
    std::vector<HeldRecordings> held;

    // The recordings of a channel number: its own or a held copy; null for none.
    RecordCatalogue* Recordings(int32_t channel);
    // A copy held of the source device's channel, found by its serial or by
    // its address and port; null for none.
    RecordCatalogue* HeldCopy(const std::string& address, uint16_t port, const std::string& serial,
                              int32_t sourceChannel);
    // PTZ heads of the video channels, made on first use (Ptz.cpp)
    std::map<int32_t, std::shared_ptr<PtzHead>> ptzHeads;

    bool HasVideoChannel(int32_t channel) const;
    bool IsZeroChannel(int32_t channel) const
    {
        return channel >= 1 && channel <= int32_t(zeroEnabled.size());
    }
    // The analog or IP channel of a channel number; null for none.
    const ChannelState* VideoChannel(int32_t channel) const;
    bool IsIpChannel(int32_t channel) const;
    bool HasAlarmInput(int32_t number) const;
    // The injected error of a command (0: every command), 0 for none.
    uint32_t RightsError(uint32_t command) const;
    // The same for one channel of a command: its own injection first.
    uint32_t CommandError(uint32_t command, int32_t channel) const;
    // The injected error of an SDK function ("CORLINK_RebootDVR"), 0 for none.
    uint32_t CallError(const std::string& function) const;
    bool ChecksUser(const std::string& user, const std::string& password) const;
    time_t Clock() const;
};

using DevicePtr = std::shared_ptr<SimDevice>;

}  // namespace CorlinkSim
