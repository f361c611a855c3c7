// Lookups by key where the trees and the map's alarm store once walked every
// camera: after random changes to groups and cameras, random alarms and
// random checks, each answers what a walk over the same rows answers.
#include "GroupModelFixture.h"

#include "EMap/CEMapStreamAlarm.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/EmapModel.h"

#include "BusinessRelated/CameraLookup.h"

#include <QImage>
#include <QStandardItem>

#include <random>

using namespace ZelvioTest;

namespace {

class KeyedLookupTest : public GroupTreeTest {
protected:
    static Zelvio::CEmapMgr* Maps() { return Zelvio::CEmapMgr::Instance(); }
    // A map of a plain picture on the group.
    void MapOn(const HGroup& group)
    {
        const std::string path = m_dir.File("map.png");
        QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(path));
        m_maps.push_back(Maps()->CreateEmap(group, path));
    }
    void TearDown() override
    {
        // The maps and the shared trees the store asked for go with the
        // test, not with the next one's groups.
        for (const Zelvio::CHandle<Zelvio::CEmap>& map : m_maps)
            if (!map.Empty())
                Maps()->Delete(map);
        CModelManager::Instance()->Clear();
        GroupTreeTest::TearDown();
    }
    std::vector<Zelvio::CHandle<Zelvio::CEmap>> m_maps;

    // The row of the camera as a walk over every group's rows finds it:
    // the first group, in tree order, whose child shows it.
    static QModelIndex WalkedIndex(const CGroupModel& model, const HStream& stream)
    {
        if (!stream.GetLinkObservable())
            return QModelIndex();
        for (int row = 0; row < model.GroupCount(); ++row) {
            const QModelIndex group = model.index(row, 0);
            for (int child = 0; child < model.rowCount(group); ++child)
                if (model.GetStream(row, child) == stream)
                    return model.index(child, 0, group);
        }
        return QModelIndex();
    }

    // One random change to the groups and their cameras.
    void Change(std::mt19937& random, std::vector<HGroup>& groups, std::vector<HStream>& cameras)
    {
        const auto pick = [&random](size_t size) { return size_t(random() % size); };
        switch (random() % 8) {
        case 0:
            groups.push_back(Groups()->CreateGroup("G" + std::to_string(random() % 1000)));
            break;
        case 1:
        case 2:
        case 7: {
            HGroup group = groups[pick(groups.size())];
            if (!group.Empty())
                cameras.push_back(group->CreateStream(m_gate->GetChannel(unsigned(random() % 7)), End()));
            break;
        }
        case 3:
            if (!cameras.empty()) {
                const size_t at = pick(cameras.size());
                const HGroup owner = Groups()->FindGroup(cameras[at]);
                if (!owner.Empty())
                    owner->Delete(cameras[at]);
            }
            break;
        case 4:
            if (!cameras.empty()) {
                HStream camera = cameras[pick(cameras.size())];
                const HGroup owner = Groups()->FindGroup(camera);
                if (!owner.Empty())
                    owner->ChangeOrder(camera, 0);
            }
            break;
        default:
            // One of the groups made here, now and then.
            if (groups.size() > 3 && random() % 4 == 0) {
                const size_t at = 3 + pick(groups.size() - 3);
                if (!groups[at].Empty())
                    Groups()->Delete(groups[at]);
            }
            break;
        }
    }
};

}  // namespace

TEST_F(KeyedLookupTest, EveryTreeFindsEachCameraWhereAWalkFindsIt)
{
    CGroupModel plain;
    CMainviewGroupModel mainView;
    EmapModel maps;
    CPlaybackGroupModel playback;
    const std::vector<CGroupModel*> models = {&plain, &mainView, &maps, &playback};
    std::vector<HGroup> groups = {m_hall, m_yard, m_empty};
    std::vector<HStream> cameras = {m_a, m_b, m_c};
    MapOn(m_yard);
    std::mt19937 random(126);
    int found = 0;
    for (int step = 0; step < 300; ++step) {
        Change(random, groups, cameras);
        QCoreApplication::processEvents();
        if (step % 10 != 0)
            continue;
        // Cameras shown, gone and never linked.
        std::vector<HStream> asked = cameras;
        asked.push_back(HStream());
        for (const CGroupModel* model : models) {
            for (const HStream& camera : asked) {
                const QModelIndex walked = WalkedIndex(*model, camera);
                const QModelIndex keyed = model->GetStreamIndex(camera);
                ASSERT_EQ(keyed, walked) << "step " << step << " model " << model->metaObject()->className();
                found += keyed.isValid() ? 1 : 0;
            }
        }
    }
    // Most lookups found a row: the table of cases is not one of misses.
    EXPECT_GT(found, 200);
}

TEST_F(KeyedLookupTest, AlarmsReachTheCamerasAWalkOverEveryGroupReaches)
{
    std::vector<HGroup> groups = {m_hall, m_yard, m_empty};
    std::vector<HStream> cameras = {m_a, m_b, m_c};
    std::mt19937 random(1260);
    for (int step = 0; step < 80; ++step)
        Change(random, groups, cameras);
    QCoreApplication::processEvents();
    // Maps on some groups only: a group without a map hears nothing.
    std::vector<HGroup> all;
    Groups()->GetAllGroups(all);
    for (size_t i = 0; i < all.size(); i += 2)
        MapOn(all[i]);
    // Each group's map as a walk over every map finds it, groups without
    // one and an empty handle included.
    std::vector<Zelvio::CHandle<Zelvio::CEmap>> maps;
    Maps()->GetAllEmaps(maps);
    all.push_back(HGroup());
    for (const HGroup& group : all) {
        Zelvio::CHandle<Zelvio::CEmap> walkedMap;
        for (const Zelvio::CHandle<Zelvio::CEmap>& map : maps) {
            if (map->GetGroup() == group && group.GetLinkObservable()) {
                walkedMap = map;
                break;
            }
        }
        EXPECT_TRUE(Maps()->FindEmap(group) == walkedMap);
    }
    CEMapStreamAlarm store;

    // The walk: every camera of every group with a map, in order.
    QList<tagEmapGroupAlarm> walked = store.GetGroups();
    const auto walk = [&walked](const EMAP_AlARM_INFO& info, bool start) {
        for (tagEmapGroupAlarm& group : walked) {
            if (group.hGroup.Empty() || Maps()->FindEmap(group.hGroup).Empty())
                continue;
            for (tagEmapStreamAlarm& camera : group.lstStreams) {
                if (info.uChannelID == unsigned(-1) || camera.hStream.Empty() || camera.uDeviceID != info.uDeviceID
                    || camera.uChannelID != info.uChannelID)
                    continue;
                if (!start) {
                    camera.lstAlarmInfo.removeOne(info.strAlarmInfo);
                    continue;
                }
                if (camera.lstAlarmInfo.size() >= CEMapStreamAlarm::kMaxLines)
                    camera.lstAlarmInfo.removeFirst();
                camera.lstAlarmInfo.append(info.strAlarmInfo);
            }
        }
    };
    const unsigned gate = m_gate->m_struDevice.LSH;
    // The channels the cameras show, one no camera shows and none at all
    // (a device-level alarm).
    std::vector<unsigned> channels = {unsigned(-1), 987654u};
    for (const tagEmapGroupAlarm& group : walked)
        for (const tagEmapStreamAlarm& camera : group.lstStreams)
            channels.push_back(camera.uChannelID);
    ASSERT_GT(channels.size(), 10u);
    for (int step = 0; step < 400; ++step) {
        EMAP_AlARM_INFO info;
        // Now and then another device.
        info.uDeviceID = random() % 10 == 0 ? gate + 1 : gate;
        info.uChannelID = channels[random() % channels.size()];
        info.strAlarmInfo = QStringLiteral("line %1").arg(random() % 5);
        const bool start = random() % 3 != 0;
        if (start)
            store.ProcessAlarm(info);
        else
            store.OnCleanHotspotAlarm(info);
        walk(info, start);
        const QList<tagEmapGroupAlarm>& kept = store.GetGroups();
        ASSERT_EQ(kept.size(), walked.size());
        for (int g = 0; g < kept.size(); ++g) {
            ASSERT_EQ(kept[g].lstStreams.size(), walked[g].lstStreams.size());
            for (int c = 0; c < kept[g].lstStreams.size(); ++c)
                ASSERT_EQ(kept[g].lstStreams[c].lstAlarmInfo, walked[g].lstStreams[c].lstAlarmInfo)
                    << "step " << step << " group " << g << " camera " << c;
        }
    }
}

TEST_F(KeyedLookupTest, PlaybackChecksStopAtTheLimitAWalkCounts)
{
    std::vector<HGroup> groups = {m_hall, m_yard, m_empty};
    std::vector<HStream> cameras = {m_a, m_b, m_c};
    for (int i = 0; i < 40; ++i)
        cameras.push_back(groups[size_t(i % 3)]->CreateStream(m_gate->GetChannel(unsigned(i % 7)), End()));
    CPlaybackGroupModel model;
    std::vector<QModelIndex> rows;
    for (int g = 0; g < model.rowCount(); ++g)
        for (int c = 0; c < model.rowCount(model.index(g, 0)); ++c)
            rows.push_back(model.index(c, 0, model.index(g, 0)));
    const auto walkChecked = [&model] {
        std::vector<QModelIndex> checked;
        for (int g = 0; g < model.rowCount(); ++g) {
            const QModelIndex group = model.index(g, 0);
            for (int c = 0; c < model.rowCount(group); ++c) {
                const QModelIndex camera = model.index(c, 0, group);
                if (camera.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    checked.push_back(camera);
            }
        }
        return checked;
    };
    std::mt19937 random(12600);
    for (int step = 0; step < 600; ++step) {
        const QModelIndex row = rows[random() % rows.size()];
        const bool check = random() % 3 != 0;
        const std::vector<QModelIndex> before = walkChecked();
        const bool wasChecked = row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model.setData(row, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        // A check beyond sixteen, or of a zero channel, is undone.
        const bool kept = !check
            || (!StreamIsZeroChannel(model.GetHStreamByIndex(row))
                && int(before.size()) + (wasChecked ? 0 : 1) <= CPlaybackGroupModel::kMaxChecked);
        const bool nowChecked = row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        ASSERT_EQ(nowChecked, check && kept) << "step " << step;
        ASSERT_EQ(model.CheckedCameras(), walkChecked()) << "step " << step;
        // Now and then a camera goes, taking its check with it.
        if (step % 50 == 49) {
            const size_t at = random() % cameras.size();
            const HGroup owner = Groups()->FindGroup(cameras[at]);
            if (!owner.Empty())
                owner->Delete(cameras[at]);
            QCoreApplication::processEvents();
            rows.clear();
            for (int g = 0; g < model.rowCount(); ++g)
                for (int c = 0; c < model.rowCount(model.index(g, 0)); ++c)
                    rows.push_back(model.index(c, 0, model.index(g, 0)));
            ASSERT_EQ(model.CheckedCameras(), walkChecked()) << "step " << step;
        }
    }
}
