// The electronic map: two maps of 300 hotspots shown in turn by the page,
// whose hotspot items are pooled, beside the same items made afresh for
// each map; and one alarm starting and ending across 64 groups of 16
// cameras with maps, beside a plain walk of the same cameras' keys.

#include "BenchSupport.h"
#include "ModelDatabase.h"
#include "ModelSupport.h"

#include "BusinessRelated/CameraLookup.h"
#include "EMap/CCameraNode.h"
#include "EMap/CEMapNode.h"
#include "EMap/CEMapStreamAlarm.h"
#include "ElectronicMap/CElectronicMap.h"
#include "Public/CModelManager.h"
#include "Public/Table/EmapModel.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/Utility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {


// The business layer over the generated rows, each group with a map on which
// every camera stands, in a grid.
struct EMapWorld {
    // The user database of that many recorders, its first mappedGroups
    // groups each with a map holding at most spotsPerMap of its cameras.
    // oneGroupEach: the generated groups give way to one group per recorder
    // holding its cameras.
    EMapWorld(int devices, int mappedGroups, size_t spotsPerMap, bool oneGroupEach = false)
    {
        GenerateModelDatabase(dir.DBPath(), devices);
        SetCurExeDir(dir.Dir());
        picture = dir.File("map.png");
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(QString::fromStdString(picture));
        CSingleton<CNVRMgr>::Instance()->InitNVRMgr();
        CSingleton<CDeviceMgr>::Instance()->InitDeviceMgr();
        CSingleton<CGroupMgr>::Instance()->InitGroupMgr();
        CEmapMgr::Instance()->InitEmapMgr();
        if (oneGroupEach)
            RegroupByRecorder();
        CSingleton<CGroupMgr>::Instance()->GetAllGroups(all);
        all.resize(std::min(all.size(), size_t(mappedGroups)));
        for (const CHandle<CGroup>& group : all) {
            CHandle<CEmap> map = CEmapMgr::Instance()->CreateEmap(group, picture);
            map->SetIsLockScale(true);
            std::vector<CHandle<CStream>> streams;
            group->GetAllStreams(streams);
            for (size_t i = 0; i < streams.size() && i < spotsPerMap; ++i) {
                CHandle<CHotSpot> spot = map->CreateHotSpot(streams[i]);
                spot->SetPosition(int(i % 20) * 40, int(i / 20) * 30);
                spot->SetName("Spot " + std::to_string(i));
            }
        }
    }
    ~EMapWorld()
    {
        CModelManager::Instance()->Clear();
        CEmapMgr::Instance()->ClearWithoutDB();
        ZelvioTest::ClearModel();
        CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
    }
    static void RegroupByRecorder()
    {
        CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
        groups->DeleteAll();
        std::vector<CHandle<CDevice>> devices;
        CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
        for (size_t d = 0; d < devices.size(); ++d) {
            CHandle<CGroup> group = groups->CreateGroup("Recorder site " + std::to_string(d + 1));
            std::vector<CHandle<CChannel>> channels;
            devices[d]->GetAllChannels(channels);
            for (const CHandle<CChannel>& channel : channels)
                group->CreateStream(channel, static_cast<unsigned long>(-1));
        }
    }

    AppDir dir;
    std::string picture;
    std::vector<CHandle<CGroup>> all;
};

// One map's hotspots set up on items as the page does it.
void SetUpHotspot(CCameraNode* item, const tagHotSpotInfo& spot, int n, CEMapStreamAlarm& store)
{
    store.InsertToNotifyList(item);
    item->SetCameraText(QString::fromLatin1(spot.Name));
    item->setPos(spot.XPos, spot.YPos);
    item->SetHotspotListNO(n);
    item->SetCameraRow(spot.Row);
    Zelvio::CHandle<Zelvio::CHotSpot> handle = spot.hHotSpot;
    item->SetHStream(spot.hStream);
    item->SetHHotspot(handle);
    item->SetHotspotIcon(spot.PicIndex);
    item->setVisible(true);
    item->SetAlarmCenterPtr(&store);
}

// Two maps of 300 hotspots shown in turn. Pooled: the items of the last map
// cleared and set up for the next, as the page keeps them. Fresh: the last
// map's items deleted and new ones made and set up alike. ratio = pooled /
// fresh; page_ms is the whole page's switch, its picture included.
void BM_EMapSwitchMaps(benchmark::State& state)
{
    // 938 recorders: groups of 301 cameras.
    EMapWorld world(938, 2, 300);
    CModelManager::Instance()->Refill();
    auto page = std::make_unique<CElectronicMap>();
    page->resize(1048, 726);
    page->show();
    QApplication::processEvents();
    auto* model = static_cast<EmapModel*>(CModelManager::Instance()->GetModel(CModelManager::Emap));
    auto* tree = page->findChild<QAbstractItemView*>(QStringLiteral("m_pGroupsTree"));
    if (page->GetHotspotCount() != 300) {
        state.SkipWithError("the first map did not show its 300 hotspots");
        return;
    }
    std::vector<QList<tagHotSpotInfo>> spots(2);
    for (int g = 0; g < 2; ++g) {
        tagEmapInfo info;
        QModelIndex group = model->index(g, 0);
        model->GetMapByGroup(group, &info, spots[size_t(g)]);
    }
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    QPixmap picture(QString::fromStdString(world.picture));
    auto* map = new CEMapNode(picture, nullptr);
    scene.addItem(map);
    CEMapStreamAlarm store;
    std::vector<CCameraNode*> pool;
    std::vector<CCameraNode*> fresh;
    for (int n = 0; n < 300; ++n) {
        pool.push_back(new CCameraNode(&view, map));
        QObject::connect(map, &CEMapNode::SizeChanged, pool.back(), &CCameraNode::ParentItemSizeChanged);
    }

    double pooled = 0, made = 0, switched = 0;
    int shown = 0;
    for (auto _ : state) {
        const QList<tagHotSpotInfo>& list = spots[size_t(++shown % 2)];
        Clock::time_point start = Clock::now();
        store.ClearNotifyList();
        for (CCameraNode* item : pool)
            item->Clear();
        for (int n = 0; n < list.size(); ++n)
            SetUpHotspot(pool[size_t(n)], list[n], n, store);
        const double took = Seconds(start, Clock::now());
        pooled += took;
        state.SetIterationTime(took);

        Clock::time_point freshStart = Clock::now();
        store.ClearNotifyList();
        for (CCameraNode* item : fresh)
            delete item;
        fresh.clear();
        for (int n = 0; n < list.size(); ++n) {
            auto* item = new CCameraNode(&view, map);
            QObject::connect(map, &CEMapNode::SizeChanged, item, &CCameraNode::ParentItemSizeChanged);
            SetUpHotspot(item, list[n], n, store);
            fresh.push_back(item);
        }
        made += Seconds(freshStart, Clock::now());

        const QModelIndex group = model->index(shown % 2, 0);
        Clock::time_point pageStart = Clock::now();
        tree->setCurrentIndex(group);
        page->ClickedGroup(group);
        switched += Seconds(pageStart, Clock::now());
        if (page->GetHotspotCount() != int(fresh.size())) {
            state.SkipWithError("the page shows other hotspots");
            break;
        }
    }
    for (CCameraNode* item : fresh)
        delete item;
    for (CCameraNode* item : pool)
        delete item;
    const double iterations = double(state.iterations());
    state.counters["fresh_ms"] = benchmark::Counter(made * 1000 / iterations);
    state.counters["page_ms"] = benchmark::Counter(switched * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(made > 0 ? pooled / made : 0);
    page.reset();
}

// Store: one alarm's start and end through the page's alarm store over 64
// groups of 16 cameras, each group with its map. Plain: the same cameras'
// device and channel keys in a vector, the one concerned given a line and
// rid of it again. ratio = store / plain.
void BM_EMapAlarmAcrossGroups(benchmark::State& state)
{
    // 64 recorders: 64 groups of 16 cameras.
    EMapWorld world(64, 64, 16, true);
    CModelManager::Instance()->Refill();
    CEMapStreamAlarm store;
    // The store reads its cameras at its first use: before the timing, as
    // the plain path builds its vector.
    if (size_t(store.GetGroups().size()) != world.all.size()) {
        state.SkipWithError("the store did not read every group");
        return;
    }
    struct Camera {
        unsigned int device;
        unsigned int channel;
        QList<QString> lines;
    };
    std::vector<Camera> plain;
    for (const CHandle<CGroup>& group : world.all) {
        std::vector<CHandle<CStream>> streams;
        group->GetAllStreams(streams);
        for (const CHandle<CStream>& stream : streams) {
            int device = -1, channel = -1;
            CHandle<CStream> camera = stream;
            GetDeviceInfoByHStream(device, channel, camera);
            plain.push_back({unsigned(device), unsigned(channel), {}});
        }
    }
    if (plain.size() != 64 * 16) {
        state.SkipWithError("the business layer did not load every camera");
        return;
    }
    // A camera of the last group: the walk goes through every group.
    const Camera& target = plain.back();
    EMAP_AlARM_INFO alarm;
    alarm.uDeviceID = target.device;
    alarm.uChannelID = target.channel;
    alarm.strAlarmInfo = QStringLiteral("12:00:00 Motion Detection");

    // The alarm reaches its camera, or nothing is measured.
    {
        std::vector<CHandle<CStream>> streams;
        world.all.back()->GetAllStreams(streams);
        CHandle<CStream> camera = streams.back();
        QList<QString> lines;
        store.ProcessAlarm(alarm);
        store.GetAlarmInfo(camera, lines);
        store.OnCleanHotspotAlarm(alarm);
        if (lines != QList<QString>{alarm.strAlarmInfo}) {
            state.SkipWithError("the alarm did not reach its camera");
            return;
        }
    }
    double stored = 0, walked = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        store.ProcessAlarm(alarm);
        store.OnCleanHotspotAlarm(alarm);
        const double took = Seconds(start, Clock::now());
        stored += took;
        state.SetIterationTime(took);

        Clock::time_point plainStart = Clock::now();
        for (Camera& camera : plain)
            if (camera.device == alarm.uDeviceID && camera.channel == alarm.uChannelID)
                camera.lines.append(alarm.strAlarmInfo);
        for (Camera& camera : plain)
            if (camera.device == alarm.uDeviceID && camera.channel == alarm.uChannelID)
                camera.lines.removeOne(alarm.strAlarmInfo);
        walked += Seconds(plainStart, Clock::now());
        benchmark::DoNotOptimize(plain.back().lines.size());
    }
    state.counters["plain_us"] = benchmark::Counter(walked * 1e6 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(walked > 0 ? stored / walked : 0);
}

}  // namespace

BENCHMARK(BM_EMapSwitchMaps)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EMapAlarmAcrossGroups)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
