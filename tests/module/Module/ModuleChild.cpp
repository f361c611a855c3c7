// A process that starts and stops the business layer once, as the client
// does, so that the module test can start it several times and watch what
// each start finds. Usage: module_child <application folder> <scenario>.
// Facts go to "child.out" in the folder, one per line; the exit code is 0
// when the scenario ran to its end.

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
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
#include "Playback/CPlaybackFileList.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CRecord.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "PreviewEx/PreviewRecordParam.h"
#include "Public/CError.h"
#include "Public/CErrorImpl.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CErrorMgr.h"
#include "Public/CObserver.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include "StateLog.h"
#include "StreamFrames.h"
#include "SyscallFaults.h"

#include <corlink/CorlinkSim.h>
#include <simstream/Encoder.h>
#include <storix/StorixSim.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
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
// The same file, for what a signal handler tells.
int g_outFd = -1;

void Fact(const std::string& line)
{
    g_out << line << "\n";
    g_out.flush();
}

int FactDescriptor()
{
    return g_outFd;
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

// ---- The client's own files beside the user's, stopped hard ----------------
//
// The scenarios "ownfiles ..." do what the client does with the demo
// recorder's cameras and tell each file they begin ("recording", "recorded",
// "download", "clip", "snapshot" and its path) and what was refused
// ("refused ..."). They first tell the name the camera's files start with
// ("camera") and the day folder they write into ("day"), then wait at the
// gate "placed" for the test to lay the user's files beside them. At every
// gate they tell "waiting <gate>" and go on once the test made the file
// <gate> in the application folder; "writing" tells the test to stop the
// process hard.

const auto kPatience = std::chrono::seconds(120);

bool Within(const std::function<bool()>& condition, std::chrono::seconds limit = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool Gate(const std::string& name)
{
    Fact("waiting " + name);
    const std::string path = g_struStrResource.strAppDir + name;
    return Within([&] { return access(path.c_str(), F_OK) == 0; }, std::chrono::seconds(900));
}

[[noreturn]] void WaitForTheKill()
{
    Fact("writing");
    for (;;)
        pause();
}

// A step that did not come about: told, and the process ends at once, as
// windows and downloads of a scenario are never taken down.
int Failed(const std::string& step)
{
    Fact("failed " + step);
    _exit(2);
}

// Tells the file as begun by what, or ends the process when none came.
std::string Begun(const std::string& what, const std::string& file)
{
    if (file.empty())
        Failed("the " + what + "'s first frames");
    Fact(what + " " + file);
    return file;
}

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error))
            files.insert(entry.path().string());
    }
    return files;
}

// A file that came into folder since before, with the extension given
// (empty: none) and at least frames whole frames; empty when none has.
std::string NewFile(const std::string& folder, const std::set<std::string>& before, const std::string& extension,
                    int frames)
{
    for (const std::string& file : FilesIn(folder)) {
        if (!before.count(file) && std::filesystem::path(file).extension() == extension
            && ZelvioTest::FramesOf(file).count >= frames)
            return file;
    }
    return std::string();
}

std::string Day(time_t when)
{
    return StdTimeToSimpStr(long(when)).substr(0, 8);
}

// The modules started on the populated database, as the client runs them.
struct OwnClient {
    tagStreamData camera;
    tagChannelData channel;
    std::string group;
    std::string recordFolder;
    std::vector<CHandle<CStream>> cameras;  // the demo recorder's cameras on line
    std::vector<CorlinkSim_RecordFile> recordings;  // of the first camera, on the device

    bool Start()
    {
        if (!StartOnFirstCamera(camera, channel, group))
            return false;
        recordFolder = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg()->GetSystemParamData().VideoFile;
        std::vector<CHandle<CGroup>> groups;
        CSingleton<CGroupMgr>::Instance()->GetAllGroups(groups);
        std::vector<CHandle<CStream>> streams;
        groups[0]->GetAllStreams(streams);
        // Its analog inputs 1 to 3 and its first IP camera; the fourth of each
        // kind is off line.
        for (const CHandle<CStream>& stream : streams) {
            const tagChannelData& input = stream->m_hChannel->m_struChannel;
            if (input.ChannelType != 2 && (input.ChannelNo <= 3 || input.ChannelNo == 33))
                cameras.push_back(stream);
        }
        // One that does not cross midnight in its first minutes, so its
        // downloads and clips go into one day folder.
        const time_t now = time(nullptr);
        std::vector<CorlinkSim_RecordFile> found;
        CorlinkSim_RecordFiles("dvr", int32_t(channel.ChannelNo), now - 3 * 3600, now - 3600, &found);
        for (const CorlinkSim_RecordFile& file : found) {
            if (file.end - file.begin >= 600 && Day(file.begin) == Day(file.begin + 600))
                recordings.push_back(file);
        }
        return cameras.size() == 4 && !recordings.empty();
    }

    // Tells the camera's name and the day, and waits for the user's files.
    bool Placed(const std::string& day)
    {
        Fact("camera " + SafeNamePart(group) + "_" + SafeNamePart(camera.Name));
        Fact("day " + day);
        return Gate("placed");
    }

    std::string DayFolder() const { return recordFolder + Day(recordings[0].begin) + "/"; }

    // A span of the first recording, as the event search lists one.
    CPlaybackFile* Span(long from, long to) const
    {
        const CorlinkSim_RecordFile& file = recordings[0];
        const long length = long(file.end - file.begin);
        return new CDVRContinuousFile(file.name, unsigned(uint64_t(file.size) * uint64_t(to - from) / uint64_t(length)),
                                      long(file.begin) + from, long(file.begin) + to, 0, false);
    }
};

// Whether the log holds the state.
template <class Observable>
bool Seen(const ZelvioTest::StateLog<Observable>& log, int state)
{
    const std::vector<int> states = log.States();
    return std::find(states.begin(), states.end(), state) != states.end();
}

// A live window of the live view: its preview and the states it told.
class LiveWindow {
public:
    explicit LiveWindow(const CHandle<CStream>& camera) { preview.SetParem(camera); }
    bool Seen(int state) const { return ::Seen(m_states, state); }
    bool Open()
    {
        return preview.StartPreview(nullptr) && Within([&] { return Seen(PreviewStates::STATE_STREAM_CONNECTED); });
    }
    // Where the storage library records this camera: below the record
    // folder it was given at its start.
    std::string RecordFolder(const std::string& recordFolder) const
    {
        PreviewRecordParam param;
        preview.GetRecordParam(param);
        return recordFolder + CRecord::RecordName(param) + "/";
    }
    // Records until its file holds frames; the file, empty when none came.
    std::string Record(const std::string& recordFolder, int frames)
    {
        const std::string folder = RecordFolder(recordFolder);
        const std::set<std::string> before = FilesIn(folder);
        if (!preview.StartRecord())
            return std::string();
        std::string file;
        Within([&] { return !(file = NewFile(folder, before, ".mp4", frames)).empty(); });
        return file;
    }
    std::string Code() const { return std::to_string(CErrorMgr::CodeOf(preview.GetLastErrorCode())); }

    CPreviewStream preview;

private:
    ZelvioTest::StateLog<CPreviewStream> m_states{preview};
};

// Windows of the first count cameras, each shown; never destroyed, as the
// process ends by the kill.
std::vector<LiveWindow*> OpenWindows(const OwnClient& client, size_t count)
{
    std::vector<LiveWindow*> windows;
    for (size_t n = 0; n < count; ++n) {
        windows.push_back(new LiveWindow(client.cameras[n]));
        if (!windows.back()->Open())
            return {};
    }
    return windows;
}

CStreamDownloaderParam* DownloadParam(const tagStreamData& camera, const tagChannelData& channel,
                                      const std::string& group)
{
    auto* param = new CStreamDownloaderParam;
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    param->UserIDs[CPlaybackFile::DVRContinuous] = devices[0]->m_lUserID.load();
    param->ChannelNos[CPlaybackFile::DVRContinuous] = channel.ChannelNo;
    param->StreamLSH = camera.LSH;
    param->ChannelLSH = channel.LSH;
    param->GroupName = group;
    param->StreamName = camera.Name;
    return param;
}

// A downloader of the first camera's recordings and the states it told.
class Download {
public:
    explicit Download(const OwnClient& client)
    {
        downloader.SetParams(DownloadParam(client.camera, client.channel, client.group));
    }
    bool Seen(int state) const { return ::Seen(m_states, state); }

    CStreamDownloader downloader;

private:
    ZelvioTest::StateLog<CStreamDownloader> m_states{downloader};
};

// Waits until the device sent frames and the downloader's file came into
// folder since before; the file, empty when none came.
std::string Downloading(const std::string& folder, const std::set<std::string>& before, int64_t frames, int onDisk)
{
    std::string file;
    Within([&] {
        return CorlinkSim_DevicePlaybackFramesSent("dvr") >= frames
            && !(file = NewFile(folder, before, "", onDisk)).empty();
    });
    return file;
}

// A By-Time download into a day folder that is a link to a folder of the
// user's, cut off while it is written.
int LinkedDayDownload(OwnClient& client)
{
    if (!client.Placed(Day(client.recordings[0].begin)))
        return Failed("placing the user's files");
    static std::vector<CPlaybackFile*> files;
    files.push_back(client.Span(0, long(client.recordings[0].end - client.recordings[0].begin)));
    auto* download = new Download(client);
    const std::string folder = client.DayFolder();
    const std::set<std::string> before = FilesIn(folder);
    CorlinkSim_SetPlaybackAllowance("dvr", 3000);
    if (!download->downloader.DownloadByTime(files, files[0]->BegTime + 10, files[0]->BegTime + 590))
        return Failed("the download by time");
    Begun("download", Downloading(folder, before, 3000, 1));
    WaitForTheKill();
}

// A snapshot, then "Download all" of two spans held after their first
// frames while a second client starts on the same application folder; then
// the first span's file is finished and the second's begun, four windows
// recorded and a clip cut of an instant playback.
int BesideASecondClient(OwnClient& client)
{
    if (!client.Placed(Day(client.recordings[0].begin)))
        return Failed("placing the user's files");
    std::vector<LiveWindow*> windows = OpenWindows(client, 4);
    if (windows.empty())
        return Failed("the live windows");
    if (!windows[0]->preview.Snapshot())
        return Failed("the snapshot");
    Fact("snapshot " + std::string(windows[0]->preview.m_struSnapshotFile.FilePath));

    // Twenty seconds, then a minute; the first runs to its end, the second
    // is held after a thousand frames.
    static std::vector<CPlaybackFile*> files;
    files.push_back(client.Span(0, 20));
    files.push_back(client.Span(60, 120));
    auto* download = new Download(client);
    const std::string folder = client.DayFolder();
    std::set<std::string> before = FilesIn(folder);
    CorlinkSim_SetPlaybackAllowance("dvr", 100);
    if (!download->downloader.Download(files, {}, {}))
        return Failed("the download");
    const std::string first = Begun("download", Downloading(folder, before, 100, 0));
    before.insert(first);
    before.insert(first + ".jpg");
    if (!Gate("second"))
        return Failed("the second client");

    CorlinkSim_SetPlaybackAllowance("dvr", 1000);
    if (!Within([&] { return download->downloader.GetCurrentIndex() == 1; }))
        return Failed("the second file's start");
    Begun("download", Downloading(folder, before, 1000, 1));
    for (LiveWindow* window : windows)
        Begun("recording", window->Record(client.recordFolder, 25));

    // The live window's instant playback of the first camera, clipped.
    auto* playback = new CPlaybackRemote;
    playback->SetStream(client.cameras[0]);
    CPlaybackFileList found;
    const long begin = long(client.recordings[0].begin);
    if (!playback->FindRocordFiles(found, begin, begin + 600, 255, LockedType::All, ""))
        return Failed("the instant playback's search " + std::to_string(CErrorMgr::CodeOf(playback->GetLastErrorCode())));
    // A native window's id, on which the player finds no surface to draw.
    static int window = 0;
    if (!playback->StartPlayback(&window, begin + 200))
        return Failed("the instant playback " + std::to_string(CErrorMgr::CodeOf(playback->GetLastErrorCode())));
    before = FilesIn(folder);
    if (!Within([&] { return playback->StartClips(); }))
        return Failed("the clip's start");
    Begun("clip", Downloading(folder, before, 0, 1));
    WaitForTheKill();
}

// The files below the application folder this process holds open whose
// names start with name (the journal, the database).
std::vector<int> HeldInTheApplicationFolder(const std::string& name)
{
    std::error_code error;
    const std::string folder = std::filesystem::canonical(g_struStrResource.strAppDir, error).string();
    return ZelvioTest::DescriptorsOn(folder + "/" + name);
}

// A recording, a download and a snapshot tried while the journal cannot be
// written (its disk full: every write to it fails from the gate on); each
// tells whether it was refused.
int UnwritableJournal(OwnClient& client)
{
    std::vector<LiveWindow*> windows = OpenWindows(client, 1);
    if (windows.empty() || !client.Placed(Day(client.recordings[0].begin)))
        return Failed("the live window and the user's files");
    if (!ZelvioTest::FailWritesTo(HeldInTheApplicationFolder("OwnFiles."), ENOSPC))
        return Failed("the journal's full disk");
    LiveWindow& window = *windows[0];

    const std::string records = window.RecordFolder(client.recordFolder);
    std::set<std::string> before = FilesIn(records);
    if (!window.preview.StartRecord()) {
        Fact("refused recording " + window.Code());
    } else {
        std::string recording;
        Within([&] {
            return !window.preview.GetRecord().IsRecording()
                || !(recording = NewFile(records, before, ".mp4", 25)).empty();
        });
        if (!recording.empty())
            Fact("recording " + recording);
        else if (!window.preview.GetRecord().IsRecording())
            Fact("refused recording stopped");
        else
            Fact("recording neither refused nor written");
    }

    static std::vector<CPlaybackFile*> files;
    files.push_back(client.Span(0, 60));
    auto* download = new Download(client);
    const std::string folder = client.DayFolder();
    before = FilesIn(folder);
    CorlinkSim_SetPlaybackAllowance("dvr", 200);
    if (!download->downloader.Download(files, {}, {})) {
        Fact("refused download");
    } else {
        std::string working;
        Within([&] {
            return download->Seen(StreamDownloaderStates::StateDownloadException)
                || (CorlinkSim_DevicePlaybackFramesSent("dvr") >= 200
                    && !(working = NewFile(folder, before, "", 0)).empty());
        });
        if (!working.empty())
            Fact("download " + working);
        else if (download->Seen(StreamDownloaderStates::StateDownloadException))
            Fact("refused download failed");
        else
            Fact("download neither refused nor written");
    }

    if (window.preview.Snapshot())
        Fact("snapshot " + std::string(window.preview.m_struSnapshotFile.FilePath));
    else
        Fact("refused snapshot " + window.Code());
    WaitForTheKill();
}

// Two windows recording while the record folder is changed as System
// Option saves it; they go on into the folder they began in.
int RecordFolderChanged(OwnClient& client, const std::string& newFolder)
{
    std::vector<LiveWindow*> windows = OpenWindows(client, 2);
    if (windows.empty() || !client.Placed(Day(time(nullptr))))
        return Failed("the live windows and the user's files");
    std::vector<std::string> recordings;
    for (LiveWindow* window : windows)
        recordings.push_back(Begun("recording", window->Record(client.recordFolder, 25)));
    CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings->SetVideoFile(newFolder))
        return Failed("the new record folder");
    settings->Save();
    Fact("record folder " + newFolder);
    // Some seconds more of each camera, still in the folder begun.
    std::vector<int> frames;
    for (const std::string& recording : recordings)
        frames.push_back(ZelvioTest::FramesOf(recording).count);
    for (size_t n = 0; n < recordings.size(); ++n) {
        if (!Within([&] { return ZelvioTest::FramesOf(recordings[n]).count >= frames[n] + 75; }))
            return Failed("the recordings after the change");
    }
    WaitForTheKill();
}

// Four recordings to their end, then a disk whose free space is short of
// the library's reserve by less than they hold, and one more recording.
int RecycleForNothing(OwnClient& client)
{
    std::vector<LiveWindow*> windows = OpenWindows(client, 4);
    if (windows.empty() || !client.Placed(Day(time(nullptr))))
        return Failed("the live windows and the user's files");
    for (LiveWindow* window : windows) {
        if (window->Record(client.recordFolder, 25).empty())
            return Failed("a recording");
    }
    for (LiveWindow* window : windows) {
        window->preview.GetRecord().StopRecord();
        if (!Within([&] { return window->Seen(PreviewStates::STATE_RECORD_FILE_DONE); }))
            return Failed("a recording's row");
        Fact("recorded " + window->preview.GetRecord().GetFinishedFile());
    }
    StorixSim_SetFreeSpace(int64_t(1020) * 1024 * 1024);
    if (windows[0]->preview.StartRecord())
        Fact("recording on a full disk started");
    else
        Fact("refused recording " + windows[0]->Code());
    WaitForTheKill();
}

// Four windows recording while the record folder's disk fills: the library
// ends each recording, which is finished and listed at once ("listed" when
// its row is there as the end is told), as one the user stops. Then one more
// recording, on a disk short of the reserve by less than a recording holds:
// the recycle makes room by deleting the oldest ("recycled"), which must have
// been listed. Then the client quits as a user quits it.
int FullRecordFolder(OwnClient& client)
{
    std::vector<std::unique_ptr<LiveWindow>> windows;
    for (LiveWindow* window : OpenWindows(client, 4))
        windows.emplace_back(window);
    if (windows.size() != 4 || !client.Placed(Day(time(nullptr))))
        return Failed("the live windows and the user's files");
    std::vector<std::string> recordings;
    for (const auto& window : windows)
        recordings.push_back(Begun("recording", window->Record(client.recordFolder, 25)));

    // The disk is full.
    StorixSim_SetFreeSpace(0);
    for (const auto& window : windows) {
        if (!Within([&] { return window->Seen(PreviewStates::STATE_DISK_FULL); }))
            return Failed("the full disk's end of a recording");
        const std::string ended = window->preview.GetRecord().GetFinishedFile();
        std::vector<tagClipFileData> rows;
        if (!ended.empty())
            CClipFileDataProcess::SelectByPath(rows, ended);
        if (window->Seen(PreviewStates::STATE_RECORD_FILE_DONE) && !rows.empty())
            Fact("listed " + ended);
    }
    // Room for one more, once the oldest recording is deleted.
    StorixSim_SetFreeSpace(int64_t(CRecord::kReserveMegabytes) * 1024 * 1024 - 4096);
    LiveWindow& again = *windows[0];
    const std::string last = Begun("recording", again.Record(client.recordFolder, 25));
    again.preview.GetRecord().StopRecord();
    if (!Within([&] { return again.preview.GetRecord().GetFinishedFile() == last; }))
        return Failed("the last recording's end");
    size_t recycled = 0;
    for (const std::string& recording : recordings) {
        if (!std::filesystem::exists(recording)) {
            Fact("recycled " + recording);
            ++recycled;
        }
    }
    if (recycled == 0)
        return Failed("the recycle's room: nothing was deleted");
    Fact("exiting");
    for (const auto& window : windows)
        window->preview.StopPreview();
    windows.clear();
    UninitModule();
    return 0;
}

// The client's application object takes a database error as it comes: it
// tells the user, and the call that met it goes on.
class DatabaseErrors : public CErrorImpl {
public:
    bool Receive(const CError* error) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_told++ == 0)
            Fact("database error " + std::to_string(error->GetLevel2()));
        return true;
    }
    int Told()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_told;
    }

private:
    std::mutex m_mutex;
    int m_told = 0;
};

// A recording, a download and a snapshot of a camera while the disk of the
// application folder fills: the database takes no row from the gate on (the
// journal, a few lines at the end of its last block, still takes them).
// Each file is finished as the client finishes it, and the process ends as
// the client does, normally.
int FullApplicationFolder(OwnClient& client)
{
    static DatabaseErrors errors;
    CSingleton<CErrorImplMgr>::Instance()->AddErrorImpl(&errors);
    std::vector<LiveWindow*> windows = OpenWindows(client, 1);
    if (windows.empty() || !client.Placed(Day(client.recordings[0].begin)))
        return Failed("the live window and the user's files");
    const std::unique_ptr<LiveWindow> shown(windows[0]);
    LiveWindow& window = *shown;
    Begun("recording", window.Record(client.recordFolder, 25));

    const std::unique_ptr<CPlaybackFile> span(client.Span(0, 20));
    const std::vector<CPlaybackFile*> files{span.get()};
    auto download = std::make_unique<Download>(client);
    const std::string folder = client.DayFolder();
    CorlinkSim_SetPlaybackAllowance("dvr", 100);
    const std::set<std::string> before = FilesIn(folder);
    if (!download->downloader.Download(files, {}, {}))
        return Failed("the download");
    Begun("download", Downloading(folder, before, 100, 0));

    // The disk is full.
    if (!ZelvioTest::FailWritesTo(HeldInTheApplicationFolder("ZorIvo.db"), ENOSPC))
        return Failed("the database's full disk");
    if (!window.preview.Snapshot())
        return Failed("the snapshot " + window.Code());
    Fact("snapshot " + std::string(window.preview.m_struSnapshotFile.FilePath));
    window.preview.GetRecord().StopRecord();
    if (!Within([&] { return window.Seen(PreviewStates::STATE_RECORD_FILE_DONE); }))
        return Failed("the recording's end");
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
    if (!Within([&] { return download->Seen(StreamDownloaderStates::StateDownloadEnd)
                             || download->Seen(StreamDownloaderStates::StateDownloadException); }))
        return Failed("the download's end");
    if (errors.Told() == 0)
        return Failed("the database's full disk: every row went in");
    Fact("exiting");
    download.reset();
    window.preview.StopPreview();
    CSingleton<CErrorImplMgr>::Instance()->DelErrorImpl(&errors);
    UninitModule();
    return 0;
}

// "Download all" of two spans, the process stopped at the rename that gives
// the first its finished name: before the rename, or just after it.
int StoppedAtTheRename(OwnClient& client, bool afterIt)
{
    if (!client.Placed(Day(client.recordings[0].begin)))
        return Failed("placing the user's files");
    static std::vector<CPlaybackFile*> files;
    files.push_back(client.Span(0, 20));
    files.push_back(client.Span(60, 120));
    auto* download = new Download(client);
    const std::string folder = client.DayFolder();
    const std::set<std::string> before = FilesIn(folder);
    CorlinkSim_SetPlaybackAllowance("dvr", 100);
    if (!ZelvioTest::StopAtRename(".mp4", afterIt, FactDescriptor(), "writing\n"))
        return Failed("the stop at the rename");
    if (!download->downloader.Download(files, {}, {}))
        return Failed("the download");
    Begun("download", Downloading(folder, before, 100, 0));
    // The rest of it: the rename comes as the file is finished.
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
    for (;;)
        pause();
}

int OwnFiles(const std::string& which)
{
    OwnClient client;
    if (!client.Start())
        return Failed("the start");
    if (which == "linked day")
        return LinkedDayDownload(client);
    if (which == "second client")
        return BesideASecondClient(client);
    if (which == "unwritable journal")
        return UnwritableJournal(client);
    if (which.rfind("record folder changed to ", 0) == 0)
        return RecordFolderChanged(client, which.substr(25));
    if (which == "recycle")
        return RecycleForNothing(client);
    if (which == "full application folder")
        return FullApplicationFolder(client);
    if (which == "full record folder")
        return FullRecordFolder(client);
    if (which == "stopped before the rename")
        return StoppedAtTheRename(client, false);
    if (which == "stopped after the rename")
        return StoppedAtTheRename(client, true);
    return 3;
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
    CorlinkSim_SetPlaybackAllowance("dvr", frames);
    if (!downloader.SetParams(DownloadParam(camera, channel, group)) || !downloader.Download(files, {}, {}))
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
    if (scenario.rfind("ownfiles ", 0) == 0)
        return OwnFiles(scenario.substr(9));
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
    g_outFd = open((folder + "child.out").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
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
