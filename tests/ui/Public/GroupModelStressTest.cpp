// Business threads change groups and cameras while the GUI thread reads the
// group trees: no row may change off the GUI thread, and the trees end as
// the business layer is.
#include "GroupModelFixture.h"

#include "Public/Table/CGroupItem.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/EmapModel.h"

#include <atomic>
#include <thread>

using namespace ZelvioTest;

namespace {

class GroupModelStressTest : public GroupTreeTest {
public:
    // The tree shows every group with its cameras in the group's order;
    // extra is the number of rows after the cameras. Groups made on
    // different threads may come in any order.
    static bool SameAsBusiness(const CGroupModel& model, int extra)
    {
        std::vector<HGroup> groups;
        Groups()->GetAllGroups(groups);
        if (model.GroupCount() != int(groups.size()) || model.rowCount() != int(groups.size()))
            return false;
        for (int row = 0; row < model.GroupCount(); ++row) {
            const HGroup group = model.GetGroup(row);
            if (group.Empty() || std::find(groups.begin(), groups.end(), group) == groups.end())
                return false;
            const QModelIndex groupIndex = model.index(row, 0);
            if (groupIndex.data().toString().toStdString() != Name(group))
                return false;
            std::vector<HStream> streams;
            group->GetAllStreams(streams);
            if (model.GetStreams(row) != streams || model.rowCount(groupIndex) != int(streams.size()) + extra)
                return false;
            for (size_t k = 0; k < streams.size(); ++k)
                if (model.index(int(k), 0, groupIndex).data().toString().toStdString() != Name(streams[k]))
                    return false;
        }
        return true;
    }

    // What a page does with the trees while they change.
    static void Read(const CGroupModel& model)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex group = model.index(row, 0);
            (void)group.data().toString();
            for (const HStream& stream : model.GetStreams(row))
                (void)model.GetStreamIndex(stream);
            for (int child = 0; child < model.rowCount(group); ++child) {
                (void)model.index(child, 0, group).data(Qt::DecorationRole);
                (void)model.GetStream(row, child);
            }
        }
    }
};

}  // namespace

TEST_F(GroupModelStressTest, FourBusinessThreadsAgainstTheGuiThread)
{
    CGroupModel groups;
    CMainviewGroupModel mainView;
    EmapModel maps;
    const std::vector<CGroupModel*> models = {&groups, &mainView, &maps};
    constexpr int kThreads = 4;
    constexpr int kRounds = 10;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const std::string name = "T" + std::to_string(t) + "-" + std::to_string(round);
                HGroup group = Groups()->CreateGroup(name);
                // The creator hands its addGroup calls to the GUI thread.
                for (CGroupModel* model : models)
                    QMetaObject::invokeMethod(model, [model, group] { model->addGroup(group); },
                                              Qt::QueuedConnection);
                std::vector<HStream> cameras;
                for (unsigned long c = 0; c < 4; ++c)
                    cameras.push_back(group->CreateStream(m_gate->GetChannel((t + round + c) % 7), c % 2 ? 0 : End()));
                group->SetGroupName(name + " renamed");
                cameras[1]->SetName(name + " camera");
                group->Delete(cameras[0]);
                group->ChangeOrder(cameras[3], 0);
                // All threads also share one group.
                HStream shared = m_hall->CreateStream(m_gate->GetChannel(2 + t), End());
                shared->SetName(name + " shared");
                m_hall->ChangeOrder(shared, 0);
                // Each thread leaves its last one in.
                if (round + 1 < kRounds)
                    m_hall->Delete(shared);
                if (round % 3 == 0)
                    Groups()->Delete(group);
            }
            --running;
        });
    }
    while (running.load() > 0) {
        QCoreApplication::processEvents();
        for (CGroupModel* model : models)
            Read(*model);
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(WaitForUi([&] { return SameAsBusiness(groups, 0); }, 20000));
    EXPECT_TRUE(WaitForUi([&] { return SameAsBusiness(mainView, 2); }, 20000));
    EXPECT_TRUE(WaitForUi([&] { return SameAsBusiness(maps, 0); }, 20000));
}
