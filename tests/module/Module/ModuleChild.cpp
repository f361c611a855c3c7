// A process that starts and stops the business layer once, as the client
// does, so that the module test can start it several times and watch what
// each start finds. Usage: module_child <application folder> <scenario>.
// Facts go to "child.out" in the folder, one per line; the exit code is 0
// when the scenario ran to its end.

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "InitModule.h"
#include "Log/LogService.h"
#include "Playback/CDVRContinuousFile.h"
#include "Playback/CStreamDownloader.h"
#include "PreviewEx/CRecord.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "Public/Utility.h"

#include <corlink/CorlinkSim.h>
#include <simstream/Encoder.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Zelvio;

namespace {

// Logs are written now and searched within a day around, so that the
// retention clean-up of the second start keeps them.
const long kLogTime = static_cast<long>(time(nullptr));
const long kSpan = 86400;

std::ofstream g_out;

void Fact(const std::string& line)
{
    g_out << line << "\n";
    g_out.flush();
}

void LibraryCalls()
{
    for (const std::string& call : CorlinkSim_LibraryCalls())
        Fact("call " + call);
}

// Everything the first start stored, as text the second start must repeat.
void DumpModel()
{
    std::vector<CUser*> users;
    CSingleton<CUserMgr>::Instance()->GetAllUsers(users);
    for (CUser* user : users)
        Fact("user " + std::string(user->GetUserData().Name));
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    for (const CHandle<CDevice>& device : devices) {
        std::vector<CHandle<CChannel>> channels;
        device->GetAllChannels(channels);
        Fact("device " + std::to_string(device->m_struDevice.LSH) + " " + device->m_struDevice.Name + " " +
             device->m_struDevice.Address + " channels " + std::to_string(channels.size()));
    }
    std::vector<CHandle<CGroup>> groups;
    CSingleton<CGroupMgr>::Instance()->GetAllGroups(groups);
    for (const CHandle<CGroup>& group : groups) {
        std::vector<CHandle<CStream>> streams;
        group->GetAllStreams(streams);
        std::string line = "group " + std::string(group->m_struGroup.Name) + ":";
        for (const CHandle<CStream>& stream : streams)
            line += " " + std::string(stream->GetStreamData().Name);
        Fact(line);
    }
}

void DumpLogs()
{
    CLocalLogMgr* logs = CSingleton<CLocalLogMgr>::Instance();
    const std::vector<unsigned int> users{1};
    std::vector<tagSystemLog> system;
    logs->FindSystemLogs(system, tagSystemLog::AllTypes, users, kLogTime - kSpan, kLogTime + kSpan);
    for (const tagSystemLog& log : system)
        Fact("system " + std::string(log.Content));
    std::vector<tagOperationLog> operations;
    logs->FindOperationLogs(operations, tagOperationLog::CategoryAll, users, static_cast<unsigned int>(-1),
                            static_cast<unsigned int>(-1), kLogTime - kSpan, kLogTime + kSpan, 10000);
    for (const tagOperationLog& log : operations)
        Fact("operation " + std::string(log.Content));
    std::vector<tagALarmLog> alarms;
    logs->FindAlarmLogs(alarms, tagALarmLog::AllTypes, users, static_cast<unsigned int>(-1),
                        static_cast<unsigned int>(-1), kLogTime - kSpan, kLogTime + kSpan, 10000);
    for (const tagALarmLog& log : alarms)
        Fact("alarm " + std::string(log.Content));
}

// Adds the super user and the demo recorder, logs it in, puts its cameras into a group and
// writes one log of each kind.
bool Populate()
{
    if (!CSingleton<CUserMgr>::Instance()->RegisterSuperAdmin("admin", "Start-1234"))
        return false;
    CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP(
        "Lobby DVR", "127.0.0.2", 8000, "admin", "Demo12345", "");
    if (device.Empty() || !device->Login())
        return false;
    Fact("logged in");
    CHandle<CGroup> group = CSingleton<CGroupMgr>::Instance()->CreateGroup("Lobby");
    if (group.Empty())
        return false;
    std::vector<CHandle<CChannel>> channels;
    device->GetAllChannels(channels);
    for (const CHandle<CChannel>& channel : channels)
        group->CreateStream(channel, static_cast<unsigned long>(-1));
    std::vector<CHandle<CStream>> streams;
    group->GetAllStreams(streams);
    if (streams.empty())
        return false;
    CLocalLogMgr* logs = CSingleton<CLocalLogMgr>::Instance();
    logs->AddSystemLog(kLogTime, tagSystemLog::UserLogin, "User Login", 1);
    logs->AddOperationLog(device->m_struDevice.LSH, group->m_struGroup.LSH, streams[0]->GetStreamData().LSH,
                          kLogTime, tagOperationLog::StartPreview, "Start Preview", 1, false,
                          static_cast<unsigned int>(-1), false, static_cast<unsigned int>(-1));
    const CHandle<CChannel>& camera = streams[0]->m_hChannel;
    logs->AddAlarmLog(device->m_struDevice.LSH, camera->m_struChannel.LSH, static_cast<unsigned int>(-1),
                      static_cast<unsigned int>(-1), kLogTime, tagALarmLog::MotionDetection, "Motion Detection",
                      "", 1);
    return true;
}

// What the live view showed: the layout, the first camera of the group in
// window 1 and the group cycling over windows 0 to 3 every 20 seconds.
bool ShowLiveView()
{
    std::vector<CHandle<CGroup>> groups;
    CSingleton<CGroupMgr>::Instance()->GetAllGroups(groups);
    if (groups.empty())
        return false;
    std::vector<CHandle<CStream>> streams;
    groups[0]->GetAllStreams(streams);
    CPreviewWorkState& state = CSingleton<CWorkStateMgr>::Instance()->m_PreviewWorkState;
    state.SetParam("0-8_1-2_2-0_3-0_");
    state.AddGroupCycling(groups[0]->m_struGroup.LSH, { 20, 0, 1, 2, 3 });
    return !streams.empty() && state.AddStreamPreview(streams[0], 1);
}

void DumpLiveView()
{
    const CPreviewWorkState& state = CSingleton<CWorkStateMgr>::Instance()->m_PreviewWorkState;
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
    Fact("layout " + state.GetParam());
    for (const CPreviewWorkState::StreamWorkState& entry : state.GetStreamStates()) {
        CHandle<CGroup> group;
        CHandle<CStream> stream;
        groups->FindGroupAndStream(group, stream, entry.stream);
        Fact("preview " + std::string(stream.Empty() ? "?" : stream->GetStreamData().Name) + " in "
             + std::to_string(entry.window));
    }
    for (const CPreviewWorkState::GroupWorkState& entry : state.GetGroupStates()) {
        CHandle<CGroup> group = groups->FindGroup(entry.group);
        std::string line = "cycle " + std::string(group.Empty() ? "?" : group->m_struGroup.Name);
        for (int value : entry.values)
            line += " " + std::to_string(value);
        Fact(line);
    }
}

// The business modules started on the populated database, and the first
// camera of its first group, with the group's name; false when the
// database could not be filled.
bool StartOnFirstCamera(tagStreamData& camera, tagChannelData& channel, std::string& group)
{
    InitModule(0);
    if (!Populate())
        return false;
    std::vector<CHandle<CGroup>> groups;
    CSingleton<CGroupMgr>::Instance()->GetAllGroups(groups);
    std::vector<CHandle<CStream>> streams;
    groups[0]->GetAllStreams(streams);
    camera = streams[0]->GetStreamData();
    channel = streams[0]->m_hChannel->m_struChannel;
    group = groups[0]->GetGroupData().Name;
    return true;
}

// Two recordings of the first camera downloaded as the event search's
// "Download all" does, the device giving the first one's header and `frames`
// frames, then holding back the rest. Once they came, "writing" tells the
// test, which stops the process hard: what the downloader left is the next
// start's to mend.
int HoldDownload(int64_t frames)
{
    tagStreamData camera;
    tagChannelData channel;
    std::string group;
    if (!StartOnFirstCamera(camera, channel, group))
        return 2;
    const time_t now = time(nullptr);
    std::vector<CorlinkSim_RecordFile> found;
    if (!CorlinkSim_RecordFiles("dvr", int32_t(channel.ChannelNo), now - 3 * 3600, now - 3600, &found)
        || found.size() < 2)
        return 2;
    // Never destroyed: the process ends by the kill.
    static std::vector<CPlaybackFile*> files;
    for (auto file = found.end() - 2; file != found.end(); ++file)
        files.push_back(new CDVRContinuousFile(file->name, file->size, long(file->begin), long(file->end), 0, false));
    Fact("begin " + std::to_string(long(files[0]->BegTime)));
    Fact("camera " + std::to_string(camera.LSH));
    static CStreamDownloader downloader;
    auto* param = new CStreamDownloaderParam;
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    param->UserIDs[CPlaybackFile::DVRContinuous] = devices[0]->m_lUserID.load();
    param->ChannelNos[CPlaybackFile::DVRContinuous] = channel.ChannelNo;
    param->StreamLSH = camera.LSH;
    param->ChannelLSH = channel.LSH;
    param->GroupName = group;
    param->StreamName = camera.Name;
    CorlinkSim_SetPlaybackAllowance("dvr", frames);
    if (!downloader.SetParams(param) || !downloader.Download(files, {}, {}))
        return 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (CorlinkSim_DevicePlaybackFramesSent("dvr") < frames) {
        if (std::chrono::steady_clock::now() > deadline)
            return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Fact("writing");
    for (;;)
        pause();
}

// The first camera recorded locally as its preview records it: the stream
// header, then `frames` frames, each block handed to the recorder as the
// preview hands it. Once the storage library wrote them all into the file,
// "writing" tells the test, which stops the process hard.
int HoldRecording(int frames)
{
    tagStreamData camera;
    tagChannelData channel;
    std::string group;
    if (!StartOnFirstCamera(camera, channel, group))
        return 2;
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    RecordParam key;
    key.Address = devices[0]->m_struDevice.Address;
    key.Port = devices[0]->m_struDevice.Port;
    key.Channel = int32_t(channel.ChannelNo);
    key.StreamLSH = int32_t(camera.LSH);
    SimStream::Encoder::Source source;
    source.cameraName = camera.Name;
    source.info.channel = uint8_t(channel.ChannelNo);
    source.start = time(nullptr) - 60;
    SimStream::Encoder encoder(source);
    uint8_t header[SimStream::kHeaderSize];
    encoder.Header(header);
    // Never destroyed: the process ends by the kill.
    static CRecord record;
    if (!record.StartRecord(key, header, sizeof header))
        return 2;
    uint64_t written = sizeof header;
    std::vector<uint8_t> frame;
    for (int n = 0; n < frames; ++n) {
        encoder.NextFrame(&frame);
        record.InputData(frame.data(), unsigned(frame.size()), 2);
        written += frame.size();
    }
    Fact("start " + std::to_string(long(source.start)));
    Fact("camera " + std::to_string(camera.LSH) + " " + std::to_string(channel.LSH));
    const std::filesystem::path folder
        = std::filesystem::path(CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->GetSystemParamData().VideoFile)
        / CRecord::RecordName(key);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".mp4" && entry.file_size(error) == written) {
                Fact("recording " + entry.path().string());
                Fact("writing");
                for (;;)
                    pause();
            }
        }
        if (std::chrono::steady_clock::now() > deadline)
            return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int Run(const std::string& scenario)
{
    if (scenario == "start") {
        InitModule(0);
        LibraryCalls();
        Fact("connect " + std::to_string(CorlinkSim_ConnectTime()));
        int level = -1;
        std::string folder = CorlinkSim_LogDirectory(&level);
        Fact("sdklog " + folder);
        InitModule(0);
        Fact("inits " + std::to_string(CorlinkSim_CallCount("CORLINK_Init")));
        CorlinkSim_ResetCallCounts();
        UninitModule();
        LibraryCalls();
        return 0;
    }
    if (scenario == "failsdk") {
        CorlinkSim_FailNextInit();
        try {
            InitModule(0);
        } catch (const std::logic_error& error) {
            Fact(std::string("error ") + error.what());
        }
        LibraryCalls();
        // Never started, so stopping does nothing.
        CorlinkSim_ResetCallCounts();
        UninitModule();
        LibraryCalls();
        return 0;
    }
    if (scenario == "write") {
        InitModule(0);
        if (!Populate())
            return 2;
        DumpModel();
        UninitModule();
        return 0;
    }
    if (scenario == "read") {
        InitModule(0);
        DumpModel();
        DumpLogs();
        UninitModule();
        return 0;
    }
    if (scenario == "showlive") {
        InitModule(0);
        if (!Populate() || !ShowLiveView())
            return 2;
        UninitModule();
        return 0;
    }
    if (scenario.rfind("download ", 0) == 0)
        return HoldDownload(std::stoll(scenario.substr(9)));
    if (scenario.rfind("record ", 0) == 0)
        return HoldRecording(std::stoi(scenario.substr(7)));
    if (scenario == "readlive") {
        InitModule(0);
        DumpLiveView();
        UninitModule();
        return 0;
    }
    return 3;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 4;
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += "/";
    g_struStrResource.strAppDir = folder;
    SetCurExeDir(folder);
    g_out.open(folder + "child.out", std::ios::trunc);
    // As the client logs: what a start mends is told there.
    StartLogService();
    const std::string logs = folder + "Log/";
    EnableTarget(LOG_FILE, logs.c_str(), 0, 0);
    try {
        return Run(argv[2]);
    } catch (const std::exception& error) {
        Fact(std::string("exception ") + error.what());
        return 5;
    }
}
