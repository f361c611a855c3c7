// The whole client's start, from ZelvioMain to the main window shown with
// the shared models filled, on an application directory holding a generated
// database (devices off line, automatic login on), beside the business
// layer's model load alone on the same database. Each start runs in a
// process of its own, as a user's does: this program runs itself with
// --startup-child and reads back what the child measured.

#include "BenchSupport.h"
#include "ModelDatabase.h"

#include "Frame/CBaseFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "Frame/FrameType.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "ZelvioApplication/CZelvioApplication.h"
#include "ZelvioApplication/ZelvioMain.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CLocalTimeZone.h"
#include "Public/CSingleton.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioBench;

namespace {

constexpr const char* kChildFlag = "--startup-child";
// A start that has not shown its window by then has failed.
constexpr int kStartLimitSeconds = 300;

// The shared models hold every device, group and camera. The registry is
// made by the first page that asks for it; none of the pages shown at start
// does yet, so the window's first look after it shows makes it, as such a
// page would.
bool ModelsFilled(int devices)
{
    CModelManager* models = CModelManager::Instance();
    QAbstractItemModel* deviceModel = models->GetModel(CModelManager::Device);
    auto* groupModel = dynamic_cast<CGroupModel*>(models->GetModel(CModelManager::Group));
    if (!deviceModel || !groupModel || deviceModel->rowCount() != devices || groupModel->GroupCount() != kGroups)
        return false;
    int cameras = 0;
    for (int row = 0; row < groupModel->GroupCount(); ++row)
        cameras += groupModel->rowCount(groupModel->index(row, 0));
    return cameras == devices * kChannelsPerDevice;
}

bool MainWindowShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<CMainWindow*>(widget); window && window->isVisible())
            return true;
    }
    return false;
}

// What a client child measured beside its start: the pages the start
// built, and the first opening of each page a start leaves to its first
// request.
struct AfterStart {
    int pages = 0;
    std::vector<double> firstOpenings;
};

// The pages a start leaves to their first request (the NVR and stream-media
// server pages, the live view's second page) and those whose forms wait for
// their first showing (camera configuration, camera import, local log,
// playback), in the order their first openings are written.
constexpr int kOnDemandPages[] = {qZelvio::struFrameTypeData::NVRManagement,
                                  qZelvio::struFrameTypeData::SMSManagement,
                                  qZelvio::struFrameTypeData::MainView2,
                                  qZelvio::struFrameTypeData::CameraConfiguration,
                                  qZelvio::struFrameTypeData::CameraImport,
                                  qZelvio::struFrameTypeData::LocalLogSearch,
                                  qZelvio::struFrameTypeData::Playback,
                                  qZelvio::struFrameTypeData::EventSearch,
                                  qZelvio::struFrameTypeData::EmapView,
                                  qZelvio::struFrameTypeData::DeviceManagement,
                                  qZelvio::struFrameTypeData::UserManagement};

// The start's wall time and the CPU time all the process's threads took
// for it: on a busy machine the second says more.
void WriteResult(const std::string& file, double seconds, double cpuSeconds = 0, const AfterStart& after = {})
{
    std::ofstream out(file);
    out << seconds << " " << cpuSeconds << " " << after.pages;
    for (double opening : after.firstOpenings)
        out << " " << opening;
    out << "\n";
}

// Each on-demand page opened once in the main window, as its tile does,
// until it is in its tab and laid out: its first opening, built and shown.
AfterStart OpenOnDemandPages()
{
    CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    AfterStart after;
    after.pages = views->RegisteredCount();
    for (int type : kOnDemandPages) {
        const Clock::time_point start = Clock::now();
        views->ShowView(type);
        QCoreApplication::sendPostedEvents();
        CBaseFrame* page = views->GetViewByType(type);
        const bool opened = page && page->IsFormMade();
        after.firstOpenings.push_back(opened ? Seconds(start, Clock::now()) : -1);
    }
    return after;
}

// The client on dir until its window shows with the models filled; then it
// quits as if asked to and shuts down as usual.
int RunClient(const std::string& dir, int devices, const std::string& result)
{
    const std::string screens = dir + "/screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "screen0", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
    // A client the user runs keeps its single-instance lock in the runtime
    // folder; this one must not find it and hand over to it.
    const std::string runtime = dir + "/runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // As the client's entry does before it.
    Zelvio::CLocalTimeZone::NameSystemZone();
    const Clock::time_point start = Clock::now();
    const double startCpu = ProcessCpuSeconds();
    double shown = -1, shownCpu = 0;
    AfterStart after;
    ZelvioStartOptions options;
    options.appDir = QString::fromStdString(dir);
    options.onApplication = [&](CZelvioApplication& app) {
        auto* timer = new QTimer(&app);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, &app, [&]() {
            // The window may show inside an event loop of the start's own
            // (the splash screen's), whose end is not the client's: asked
            // again at every tick, the client's own loop ends too.
            if (shown >= 0) {
                QCoreApplication::exit(0);
                return;
            }
            if (MainWindowShown() && ModelsFilled(devices)) {
                shown = Seconds(start, Clock::now());
                shownCpu = ProcessCpuSeconds() - startCpu;
                // Outside the start's time.
                after = OpenOnDemandPages();
                QCoreApplication::exit(0);
            } else if (Seconds(start, Clock::now()) > kStartLimitSeconds) {
                WriteResult(result, -1);
                _exit(2);
            }
        });
        timer->start();
    };
    char name[] = "Zelvio";
    char* argv[] = {name, nullptr};
    ZelvioMain(1, argv, options);
    WriteResult(result, shown, shownCpu, after);
    return shown >= 0 ? 0 : 1;
}

// A bare Qt window with a menu, started and timed as the client is: the
// least a start of a widget program costs on this machine.
int RunBareWindow(const std::string& dir, const std::string& result)
{
    const std::string screens = dir + "/screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "screen0", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
    const Clock::time_point start = Clock::now();
    const double startCpu = ProcessCpuSeconds();
    double shown = -1, shownCpu = 0;
    int argc = 1;
    char name[] = "Bare";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&View", "&Tools", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Open"));
        menu->addAction(QStringLiteral("Close"));
    }
    window.resize(1280, 1000);
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, &app, [&]() {
        if (window.isVisible()) {
            shown = Seconds(start, Clock::now());
            shownCpu = ProcessCpuSeconds() - startCpu;
            QCoreApplication::exit(0);
        }
    });
    timer.start();
    window.show();
    app.exec();
    WriteResult(result, shown, shownCpu);
    return shown >= 0 ? 0 : 1;
}

// The managers' start path alone, as the model load benchmark runs it.
int RunModelLoad(const std::string& dir, const std::string& result)
{
    Zelvio::g_struStrResource.strAppDir = dir + "/";
    Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->SetKeyFile(dir + "/Zelvio.key");
    const Clock::time_point start = Clock::now();
    const double startCpu = ProcessCpuSeconds();
    Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->InitNVRMgr();
    Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->InitDeviceMgr();
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->InitGroupMgr();
    WriteResult(result, Seconds(start, Clock::now()), ProcessCpuSeconds() - startCpu);
    // The process ends here: what the model holds goes with it.
    fflush(nullptr);
    _exit(0);
}

struct ChildRun {
    double seconds = -1;
    double cpuSeconds = 0;
    long peakKB = 0;
    // Client runs only.
    AfterStart after;
};

// Runs this program as a child in one mode on dir; its peak resident size
// comes from the kernel's accounting of the child.
ChildRun RunChild(const char* mode, const std::string& dir, int devices)
{
    const std::string result = dir + "/result-" + mode + ".txt";
    std::filesystem::remove(result);
    const std::string devicesText = std::to_string(devices);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const char* argv[] = {"/proc/self/exe", kChildFlag, mode, dir.c_str(), devicesText.c_str(), result.c_str(),
                              nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        throw std::runtime_error("wait failed");
    ChildRun run;
    run.peakKB = usage.ru_maxrss;
    std::ifstream in(result);
    if (!(in >> run.seconds >> run.cpuSeconds) || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.seconds < 0)
        run.seconds = -1;
    in >> run.after.pages;
    for (double opening = 0; in >> opening;)
        run.after.firstOpenings.push_back(opening);
    return run;
}

// The application directory as a user leaves it: the generated database
// with automatic login on, its key and the template beside it.
void Prepare(const AppDir& dir, int devices)
{
    GenerateModelDatabase(dir.DBPath(), devices);
    // The user the automatic login takes, as a first start registers it.
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    users->InitUserMgr();
    if (!users->RegisterSuperAdmin("admin", "Bench-Admin-1"))
        throw std::runtime_error("cannot register the user");
    users->UninitUserMgr();
    RawDB db(dir.DBPath());
    db.Exec("UPDATE TCfg_SystemParam SET IsAutoLogin = 1;");
    std::filesystem::create_directory(dir.File("maintain"));
    std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, dir.File("maintain/ZorIvo.db.benchmark"));
}

// Client: ZelvioMain to the window shown with the models filled. Model: the
// three managers' load. Both measured in fresh processes on the same
// database, so both pay for the first touch of their memory. ratio =
// client / model; peak_rss_kb_per_device is the client's peak resident size
// divided by the devices; model_rss_kb_per_device the same for the load.
void BM_Startup(benchmark::State& state)
{
    const int devices = int(state.range(0));
    AppDir dir;
    try {
        Prepare(dir, devices);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    // The generator's connection is not the children's.
    Zelvio::CBaseProcess::CloseSQLite3Conn();
    double client = 0, model = 0, clientCpu = 0, modelCpu = 0, bare = 0;
    long clientPeak = 0, modelPeak = 0;
    int pages = 0;
    std::vector<double> openings(std::size(kOnDemandPages), 0.0);
    for (auto _ : state) {
        const ChildRun start = RunChild("client", dir.Dir(), devices);
        const ChildRun load = RunChild("model", dir.Dir(), devices);
        const ChildRun window = RunChild("bare", dir.Dir(), devices);
        if (start.seconds < 0 || load.seconds < 0 || window.seconds < 0) {
            state.SkipWithError("a child run failed");
            return;
        }
        if (start.after.firstOpenings.size() != openings.size() ||
            std::any_of(start.after.firstOpenings.begin(), start.after.firstOpenings.end(),
                        [](double opening) { return opening < 0; })) {
            state.SkipWithError("an on-demand page did not open");
            return;
        }
        pages = start.after.pages;
        for (size_t i = 0; i < openings.size(); ++i)
            openings[i] += start.after.firstOpenings[i];
        state.SetIterationTime(start.seconds);
        client += start.seconds;
        model += load.seconds;
        clientCpu += start.cpuSeconds;
        modelCpu += load.cpuSeconds;
        bare += window.seconds;
        clientPeak = std::max(clientPeak, start.peakKB);
        modelPeak = std::max(modelPeak, load.peakKB);
    }
    const double iterations = double(state.iterations());
    state.counters["client_ms"] = benchmark::Counter(client * 1000 / iterations);
    state.counters["model_ms"] = benchmark::Counter(model * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(model > 0 ? client / model : 0);
    state.counters["client_cpu_ms"] = benchmark::Counter(clientCpu * 1000 / iterations);
    state.counters["model_cpu_ms"] = benchmark::Counter(modelCpu * 1000 / iterations);
    state.counters["cpu_ratio"] = benchmark::Counter(modelCpu > 0 ? clientCpu / modelCpu : 0);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000 / iterations);
    state.counters["bare_ratio"] = benchmark::Counter(bare > 0 ? client / bare : 0);
    state.counters["pages_at_start"] = benchmark::Counter(pages);
    state.counters["nvr_page_first_open_ms"] = benchmark::Counter(openings[0] * 1000 / iterations);
    state.counters["sms_page_first_open_ms"] = benchmark::Counter(openings[1] * 1000 / iterations);
    state.counters["main_view_2_first_open_ms"] = benchmark::Counter(openings[2] * 1000 / iterations);
    state.counters["camera_config_first_open_ms"] = benchmark::Counter(openings[3] * 1000 / iterations);
    state.counters["import_page_first_open_ms"] = benchmark::Counter(openings[4] * 1000 / iterations);
    state.counters["local_log_first_open_ms"] = benchmark::Counter(openings[5] * 1000 / iterations);
    state.counters["playback_first_open_ms"] = benchmark::Counter(openings[6] * 1000 / iterations);
    state.counters["event_search_first_open_ms"] = benchmark::Counter(openings[7] * 1000 / iterations);
    state.counters["emap_first_open_ms"] = benchmark::Counter(openings[8] * 1000 / iterations);
    state.counters["device_mgmt_first_open_ms"] = benchmark::Counter(openings[9] * 1000 / iterations);
    state.counters["user_mgmt_first_open_ms"] = benchmark::Counter(openings[10] * 1000 / iterations);
    state.counters["peak_rss_mb"] = benchmark::Counter(double(clientPeak) / 1024);
    state.counters["peak_rss_kb_per_device"] = benchmark::Counter(double(clientPeak) / devices);
    state.counters["model_rss_kb_per_device"] = benchmark::Counter(double(modelPeak) / devices);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The part of a start that grows with the devices, beside the load's: the
// client and the load alone, each started on 100 and on 1,000 devices in
// turn, so that a change in the machine's load meets all four alike; the
// medians, since one start in a few meets a busy moment and a single one
// moves the difference of two starts more than 900 devices do.
// client_us_per_device = (client at 1,000 - client at 100) / 900, the same
// for the model; ratio = client / model. The bare window starts in each
// round too: the start's fixed part (the start at 100 devices less 100 times
// the part per device) over the bare window's is fixed_bare_ratio, which the
// whole start's bare_ratio of BM_Startup overstates by its devices.
void BM_StartupPerDevice(benchmark::State& state)
{
    constexpr int kFew = 100;
    constexpr int kMany = 1000;
    // Each prepared while it is the business layer's directory.
    std::unique_ptr<AppDir> few, many;
    try {
        few = std::make_unique<AppDir>();
        Prepare(*few, kFew);
        many = std::make_unique<AppDir>();
        Prepare(*many, kMany);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Zelvio::CBaseProcess::CloseSQLite3Conn();
    std::vector<double> clientFew, clientMany, modelFew, modelMany, bare;
    for (auto _ : state) {
        const ChildRun startFew = RunChild("client", few->Dir(), kFew);
        const ChildRun loadFew = RunChild("model", few->Dir(), kFew);
        const ChildRun window = RunChild("bare", few->Dir(), kFew);
        const ChildRun startMany = RunChild("client", many->Dir(), kMany);
        const ChildRun loadMany = RunChild("model", many->Dir(), kMany);
        if (startFew.seconds < 0 || loadFew.seconds < 0 || window.seconds < 0 || startMany.seconds < 0
            || loadMany.seconds < 0) {
            state.SkipWithError("a child run failed");
            return;
        }
        // A busy moment can make the larger start the quicker one.
        state.SetIterationTime(std::max(0.0, startMany.seconds - startFew.seconds));
        clientFew.push_back(startFew.seconds);
        clientMany.push_back(startMany.seconds);
        modelFew.push_back(loadFew.seconds);
        modelMany.push_back(loadMany.seconds);
        bare.push_back(window.seconds);
    }
    const double devices = kMany - kFew;
    const double client = (Median(clientMany) - Median(clientFew)) / devices;
    const double model = (Median(modelMany) - Median(modelFew)) / devices;
    state.counters["client_us_per_device"] = benchmark::Counter(client * 1e6);
    state.counters["model_us_per_device"] = benchmark::Counter(model * 1e6);
    state.counters["ratio"] = benchmark::Counter(model > 0 ? client / model : 0);
    state.counters["client_ms_at_100"] = benchmark::Counter(Median(clientFew) * 1000);
    state.counters["client_ms_at_1000"] = benchmark::Counter(Median(clientMany) * 1000);
    const double fixed = Median(clientFew) - kFew * client;
    const double bareStart = Median(bare);
    state.counters["fixed_ms"] = benchmark::Counter(fixed * 1000);
    state.counters["bare_ms"] = benchmark::Counter(bareStart * 1000);
    state.counters["fixed_bare_ratio"] = benchmark::Counter(bareStart > 0 ? fixed / bareStart : 0);
}

// The journal of the client's own files a start finds, as lines of the
// journal's form (written here, not through the journal, so that a large
// one costs the benchmark no time of its own).
enum JournalKind {
    kNoJournal,
    // A year of 64 cameras' recordings and covers, as a client that ends
    // entries while it runs leaves it at its largest: every entry open
    // then, and just under the lines that make it write the journal afresh.
    kYearRun,
    // The same year as the journal of a client that wrote it afresh only at
    // a start leaves it: every file begun and ended, a million lines.
    kYearUncompacted,
    // 100,000 files begun and never ended, gone since (hard stops, files the
    // user deleted): the first start after them drops them.
    kOpenGone,
    // 100,000 entries in a folder that is not there now (a disk not
    // mounted): kept, so every start meets them.
    kOpenUnreachable,
};

std::string JournalLine(char kind, uint64_t inode, const std::string& path)
{
    char fields[160];
    std::snprintf(fields, sizeof fields, "B %c 2049 %llu 1767225600 %llu 2049 42 1767225600 ", kind,
                  static_cast<unsigned long long>(inode), static_cast<unsigned long long>(inode % 1000000000));
    return fields + path + "\n";
}

// Writes the journal of kind into dir; the lines it holds.
size_t WriteJournal(const std::string& dir, JournalKind kind)
{
    const std::string file = dir + "/" + Zelvio::COwnFileJournal::kFileName;
    std::filesystem::remove(file);
    if (kind == kNoJournal)
        return 0;
    std::string text = std::string(kind == kYearUncompacted ? "ZelvioOwnFiles 1" : Zelvio::COwnFileJournal::kHeader)
        + "\n";
    size_t lines = 1;
    const std::string video = dir + "/Share/video/";
    const auto recording = [&](int camera, int hour) {
        const std::string name = "127.0.0.2_8000_" + std::to_string(camera) + "_" + std::to_string(camera) + "_-1";
        return video + name + "/" + name + "_" + std::to_string(20260101000000LL + hour) + ".mp4";
    };
    if (kind == kYearRun) {
        constexpr int kCameras = 64;
        // The recording and cover of each camera open, then begun and ended
        // pairs up to the journal's limit.
        for (int camera = 0; camera < kCameras; ++camera) {
            text += JournalLine('R', uint64_t(camera) + 1, recording(camera, 0));
            text += JournalLine('P', uint64_t(camera) + 1001, recording(camera, 0) + ".jpg");
            lines += 2;
        }
        for (uint64_t n = 0; lines + 2 < Zelvio::COwnFileJournal::kCompactLines; ++n) {
            const std::string path = recording(int(n % kCameras), int(1 + n / kCameras));
            text += JournalLine('R', 100000 + n, path) + "E " + path + "\n";
            lines += 2;
        }
    } else if (kind == kYearUncompacted) {
        // 64 cameras, one file an hour with its cover, for a year.
        for (int hour = 0; hour < 24 * 365; ++hour) {
            for (int camera = 0; camera < 64; ++camera) {
                const std::string path = recording(camera, hour);
                const uint64_t inode = uint64_t(hour) * 128 + uint64_t(camera) * 2;
                std::string line = JournalLine('R', inode, path);
                line.erase(line.rfind(" 2049 42 "), 8);
                text += line + "E " + path + "\n";
                line = JournalLine('P', inode + 1, path + ".jpg");
                line.erase(line.rfind(" 2049 42 "), 8);
                text += line + "E " + path + ".jpg\n";
                lines += 4;
            }
        }
    } else {
        const std::string folder = kind == kOpenGone ? video + "20261231/" : dir + "/usb/video/20261231/";
        std::filesystem::create_directories(video + "20261231");
        for (uint64_t n = 0; n < 100000; ++n) {
            text += JournalLine('D', n + 1, folder + "Lobby_Camera01_" + std::to_string(n));
            ++lines;
        }
    }
    std::ofstream(file, std::ios::binary) << text;
    return lines;
}

// What the journal a start finds adds to it: the client started on 100
// devices with the journal of the kind, taking turns with the same start
// without one, seven rounds, each start's journal written afresh before it;
// journal_ms = the difference of the medians, start_ms and
// start_without_ms the medians themselves, journal_lines what it held and
// lines_after what the start left.
void BM_StartupWithJournal(benchmark::State& state)
{
    constexpr int kDevices = 100;
    const auto kind = JournalKind(state.range(0));
    AppDir dir;
    try {
        Prepare(dir, kDevices);
        // The record folder as System Option keeps a user's choice: the
        // entries left by hard stops lie below it.
        RawDB db(dir.DBPath());
        db.Exec("CREATE TEMP TABLE Chosen AS SELECT * FROM TCfg_SystemParam WHERE ConfigType = 0;");
        sqlite3_stmt* chosen = db.Prepare("UPDATE Chosen SET ConfigType = 1, VideoFile = ?;");
        const std::string video = dir.Dir() + "Share/video/";
        sqlite3_bind_text(chosen, 1, video.c_str(), -1, SQLITE_TRANSIENT);
        const int done = sqlite3_step(chosen);
        sqlite3_finalize(chosen);
        if (done != SQLITE_DONE)
            throw std::runtime_error("cannot set the record folder");
        db.Exec("INSERT INTO TCfg_SystemParam SELECT * FROM Chosen;");
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Zelvio::CBaseProcess::CloseSQLite3Conn();
    std::vector<double> with, without;
    size_t lines = 0;
    for (auto _ : state) {
        WriteJournal(dir.Dir(), kNoJournal);
        const ChildRun plain = RunChild("client", dir.Dir(), kDevices);
        lines = WriteJournal(dir.Dir(), kind);
        const ChildRun start = RunChild("client", dir.Dir(), kDevices);
        if (plain.seconds < 0 || start.seconds < 0) {
            state.SkipWithError("a child run failed");
            return;
        }
        state.SetIterationTime(std::max(0.0, start.seconds - plain.seconds));
        with.push_back(start.seconds);
        without.push_back(plain.seconds);
    }
    std::ifstream left(dir.File(Zelvio::COwnFileJournal::kFileName));
    const size_t after = size_t(std::count(std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>(), '\n'));
    state.counters["start_ms"] = benchmark::Counter(Median(with) * 1000);
    state.counters["start_without_ms"] = benchmark::Counter(Median(without) * 1000);
    state.counters["journal_ms"] = benchmark::Counter((Median(with) - Median(without)) * 1000);
    state.counters["ratio"] = benchmark::Counter(Median(without) > 0 ? Median(with) / Median(without) : 0);
    state.counters["journal_lines"] = benchmark::Counter(double(lines));
    state.counters["lines_after"] = benchmark::Counter(double(after));
}

}  // namespace

BENCHMARK(BM_StartupWithJournal)
    ->ArgName("journal")
    ->Arg(kYearRun)
    ->Arg(kYearUncompacted)
    ->Arg(kOpenGone)
    ->Arg(kOpenUnreachable)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Startup)
    ->ArgName("devices")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StartupPerDevice)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// An application directory as the benchmark prepares it, kept in target,
// so that one start can be run alone (--startup-child) under a profiler.
int PrepareOnly(const std::string& target, int devices)
{
    AppDir dir;
    Prepare(dir, devices);
    Zelvio::CBaseProcess::CloseSQLite3Conn();
    std::filesystem::create_directories(target);
    std::filesystem::copy(dir.Dir(), target,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::printf("prepared %s with %d devices\n", target.c_str(), devices);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--prepare") == 0)
        return PrepareOnly(argv[2], std::atoi(argv[3]));
    if (argc == 6 && std::strcmp(argv[1], kChildFlag) == 0) {
        const std::string mode = argv[2];
        if (mode == "client")
            return RunClient(argv[3], std::atoi(argv[4]), argv[5]);
        if (mode == "model")
            return RunModelLoad(argv[3], argv[5]);
        if (mode == "bare")
            return RunBareWindow(argv[3], argv[5]);
        return 64;
    }
    return RunBenchmarks(argc, argv);
}
