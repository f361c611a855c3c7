// The camera import page: the target group of the two import buttons,
// Import Select and Import All with their limits and questions, and the
// refusals of the device actions by right.
#include "ImportViewFixture.h"

#include "ImportRelated/CImportComboBoxModel.h"
#include "ImportRelated/CLoadPicThread.h"
#include "ImportRelated/CImportGroupWidget.h"
#include "ImportRelated/CImportReporter.h"
#include "ImportView/CImportDevTree.h"
#include "ImportView/CImportStream.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Playback/CPicLabel.h"
#include "Playback/CPicLabelList.h"
#include "Playback/CPictureGroup.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CGroupTreeView.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Widget/CPushButton.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// Answers the questions in turn; OK once the answers run out.
class AnswersReporter : public CImportListReporter {
public:
    bool Ask(const QString& title, const QString& text) override
    {
        CImportListReporter::Ask(title, text);
        if (m_answers.empty())
            return true;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    std::deque<bool> m_answers;
};

class ImportStreamTest : public ZelvioTest::ImportViewTest {
protected:
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;

    static constexpr const char* kPageWorld = R"(<world domain="zelvio.sim">
  <device id="big" type="186" profile="dvr" serial="ZV-P-BIG" address="127.0.0.5" port="8000"
          password="Secret-1" analog="16"/>
  <device id="filler" type="186" profile="dvr" serial="ZV-P-FILL" address="127.0.0.6" port="8000"
          password="Secret-1" analog="64"/>
</world>)";

    std::string World() const override { return kPageWorld; }
    void SetUp() override
    {
        ImportViewTest::SetUp();
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        CModelManager::Instance()->Clear();
        m_groups = new CGroupModel;
        CModelManager::Instance()->AddModel(CModelManager::Group, m_groups);
        CModelManager::Instance()->AddModel(CModelManager::MainviewGroup, new CMainviewGroupModel);
    }
    void TearDown() override
    {
        m_page.reset();
        CModelManager::Instance()->Clear();
        ImportViewTest::TearDown();
    }
    CImportStream& Page()
    {
        if (!m_page) {
            // The device list as the page finds it: every device stored so far.
            if (!CModelManager::Instance()->GetModel(CModelManager::Device))
                CModelManager::Instance()->AddModel(CModelManager::Device, new DeviceModel);
            m_page = std::make_unique<CImportStream>();
            m_page->SetReporter(&m_report);
            m_page->resize(1062, 749);
            m_page->show();
        }
        return *m_page;
    }
    HGroup NewGroup(const std::string& name)
    {
        HGroup group = Zelvio::CGroupMgr::Instance()->CreateGroup(name);
        EXPECT_FALSE(group.Empty()) << name;
        if (!group.Empty() && !m_groups->GetGroupIndex(group).isValid())
            m_groups->addGroup(group);
        return group;
    }
    // The device's channels first to last as cameras of the group.
    static void Fill(const HGroup& group, const HDevice& device, int first, int last)
    {
        for (int i = first; i <= last; ++i)
            EXPECT_FALSE(group->CreateStream(device->GetChannel(static_cast<unsigned long>(i)),
                                         static_cast<unsigned long>(-1))
                             .Empty());
    }
    static std::vector<std::string> Names(const HGroup& group)
    {
        std::vector<Zelvio::CHandle<CStream>> streams;
        group->GetAllStreams(streams);
        std::vector<std::string> names;
        for (const auto& stream : streams)
            names.push_back(stream->GetStreamData().Name);
        return names;
    }
    // Selects the pictures of these channels of the device in the tree.
    void SelectPictures(const HDevice& device, const std::vector<int>& channels)
    {
        CImportDevTree* tree = Page().DeviceTree();
        const int row = Devices().GetDeviceRowIndex(device);
        ASSERT_GE(row, 0);
        CPicLabelList* grid = nullptr;
        ASSERT_TRUE(tree->PictureGroup()->GetPicListbyLsh(tree->GroupNumbers().at(row), &grid));
        QList<CPicLabel*> labels;
        grid->GetPicLabels(&labels);
        for (CPicLabel* label : labels)
            label->SetSelected(false);
        for (int channel : channels)
            labels.at(channel)->SetSelected(true);
    }
    // Makes these items current and selected, in this order; a camera is
    // {group row, camera row}, a group {group row, -1}.
    void Pick(const std::vector<std::pair<int, int>>& items)
    {
        QItemSelectionModel* selection = Page().GroupWidget()->GroupView()->selectionModel();
        selection->clearSelection();
        for (const auto& [groupRow, cameraRow] : items) {
            const QModelIndex group = m_groups->index(groupRow, 0);
            const QModelIndex item = cameraRow < 0 ? group : m_groups->index(cameraRow, 0, group);
            ASSERT_TRUE(item.isValid());
            selection->setCurrentIndex(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    int Row(const HGroup& group) const { return m_groups->GetGroupIndex(group).row(); }

    AnswersReporter m_report;
    CGroupModel* m_groups = nullptr;
    std::unique_ptr<CImportStream> m_page;
};

}  // namespace

// Built and not shown, as every start builds it, the page reads no device:
// at a thousand devices a start paid here for every device's row of
// pictures. Its first showing lists every device stored, the chooser too.
TEST_F(ImportStreamTest, ThePageReadsItsDevicesWhenItFirstShows)
{
    Stored("Big", "127.0.0.5");
    Stored("Filler", "127.0.0.6");
    const int stored = Devices().rowCount();
    ASSERT_GE(stored, 2);
    CModelManager::Instance()->AddModel(CModelManager::Device, new DeviceModel);
    CImportStream page;
    page.resize(1062, 749);
    EXPECT_TRUE(page.DeviceTree()->GroupNumbers().isEmpty());
    EXPECT_EQ(page.ComboModel()->rowCount(), 1);

    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.DeviceTree()->GroupNumbers().size(), stored);
    EXPECT_EQ(page.ComboModel()->rowCount(), stored + 1);
}

TEST_F(ImportStreamTest, ImportSelectAfterACameraInsertsTheChannelsBehindItEachMadeCurrent)
{
    const HDevice big = Stored("Big", "127.0.0.5");
    const HGroup five = NewGroup("Five");
    Fill(five, big, 0, 4);
    SelectPictures(big, { 9, 7, 11 });
    Pick({ { Row(five), 1 } });
    std::vector<std::string> current;
    QObject::connect(Page().GroupWidget()->GroupView()->selectionModel(), &QItemSelectionModel::currentChanged,
        [&current](const QModelIndex& index) { current.push_back(index.data().toString().toStdString()); });
    QSignalSpy next(&Page(), &CImportStream::SignalImportOneSucceed);

    Page().OnImportSelectBtnClicked();

    EXPECT_EQ(Names(five), (std::vector<std::string> { "Big_Camera01", "Big_Camera02", "Big_Camera08",
                               "Big_Camera10", "Big_Camera12", "Big_Camera03", "Big_Camera04", "Big_Camera05" }));
    EXPECT_EQ(current, (std::vector<std::string> { "Big_Camera08", "Big_Camera10", "Big_Camera12" }));
    EXPECT_EQ(m_report.Texts(), QStringList { "Import succeed!" });
    EXPECT_EQ(next.count(), 0);
    EXPECT_EQ(Logs(103), "3");
}

TEST_F(ImportStreamTest, ImportSelectCountsExistingChannelsAndListsTheRestOnceTheGroupIsFull)
{
    struct Case {
        const char* name;
        int fillers;  // cameras of the filler device in the group
        std::vector<int> channels;  // selected picture positions of "Big"; "Camera08" is in the group
        QString text;
        int moved;  // moves of the tree to the next channel
    };
    const Case cases[] = {
        { "one already there", 0, { 7 }, "The selected channel(s) are already existed in the group.", 1 },
        { "64 reached within ten", 60, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 },
            "Import failed! This group has maximum cameras. The failed channel(s) are:\nBig: Camera04\n"
            "Big: Camera05\nBig: Camera06\nBig: Camera07\nBig: Camera09\nBig: Camera10",
            0 },
    };
    const HDevice big = Stored("Big", "127.0.0.5");
    const HDevice filler = Stored("Filler", "127.0.0.6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HGroup group = NewGroup(c.name);
        if (c.fillers > 0)
            Fill(group, filler, 0, c.fillers - 1);
        Fill(group, big, 7, 7);
        SelectPictures(big, c.channels);
        Pick({ { Row(group), -1 } });
        QSignalSpy next(&Page(), &CImportStream::SignalImportOneSucceed);
        m_report.Clear();

        Page().OnImportSelectBtnClicked();

        EXPECT_EQ(m_report.Texts(), QStringList { c.text });
        EXPECT_EQ(next.count(), c.moved);
        EXPECT_LE(Names(group).size(), 64u);
    }
}

TEST_F(ImportStreamTest, TheTargetIsTheCurrentItemsGroupAndTwoSelectedGroupsAreRefused)
{
    const HDevice big = Stored("Big", "127.0.0.5");
    const HGroup first = NewGroup("First");
    const HGroup second = NewGroup("Second");
    Fill(second, big, 0, 0);
    SelectPictures(big, { 3 });
    using Slot = void (CImportStream::*)();
    struct Case {
        const char* name;
        Slot button;
        std::vector<std::pair<int, int>> items;
        QString text;
        size_t firstCameras;
        size_t secondCameras;
    };
    const Case cases[] = {
        { "select, two groups", &CImportStream::OnImportSelectBtnClicked, { { 1, -1 }, { 2, -1 } },
            "Please select a single group.", 0, 1 },
        { "all, two groups", &CImportStream::OnImportAllBtnClicked, { { 1, -1 }, { 2, -1 } },
            "Please select a single group.", 0, 1 },
        { "select, a camera and then a group", &CImportStream::OnImportSelectBtnClicked, { { 2, 0 }, { 1, -1 } },
            "Import succeed!", 1, 1 },
    };
    ASSERT_EQ(Row(first), 1);
    ASSERT_EQ(Row(second), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The item picked last is the current one.
        Pick(c.items);
        m_report.Clear();
        (Page().*c.button)();
        EXPECT_EQ(m_report.Texts(), QStringList { c.text });
        EXPECT_EQ(Names(first).size(), c.firstCameras);
        EXPECT_EQ(Names(second).size(), c.secondCameras);
    }
    Page().GroupWidget()->GroupView()->selectionModel()->clearSelection();
    Page().GroupWidget()->GroupView()->setCurrentIndex(QModelIndex());
    m_report.Clear();
    Page().OnImportSelectBtnClicked();
    EXPECT_EQ(m_report.Texts(), QStringList { "Please select a group." });
}

TEST_F(ImportStreamTest, CancelToTheCycleQuestionKeepsTheCamerasMadeAndReportsNothing)
{
    const HDevice big = Stored("Big", "127.0.0.5");
    HGroup group = NewGroup("Cycling");
    Zelvio::CPreviewWorkState& work = Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState;
    work.AddGroupCycling(group->GetGroupData().LSH, { 1 });
    SelectPictures(big, { 0, 1, 2, 3 });
    Pick({ { Row(group), -1 } });
    m_report.m_answers = { true, true, false };

    Page().OnImportSelectBtnClicked();

    work.DelGroupCycling(group->GetGroupData().LSH);
    EXPECT_EQ(Names(group), (std::vector<std::string> { "Big_Camera01", "Big_Camera02" }));
    EXPECT_EQ(m_report.Questions().size(), 3);
    EXPECT_EQ(m_report.Questions().value(2), "Some camera under this group is being previewed. Are you sure to stop?");
    EXPECT_TRUE(m_report.Texts().isEmpty());
}

TEST_F(ImportStreamTest, ImportAllOfNoDeviceCountsAsAllThere)
{
    const HGroup group = NewGroup("Everything");
    Pick({ { Row(group), -1 } });
    Page().OnImportAllBtnClicked();
    EXPECT_EQ(m_report.Texts(), QStringList { "The selected channel(s) are already existed in the group." });
    EXPECT_TRUE(Names(group).empty());
}

TEST_F(ImportStreamTest, ImportAllTakesTheChosenDeviceOrAllUpToTheLimit)
{
    const HDevice big = Stored("Big", "127.0.0.5");
    const HDevice filler = Stored("Filler", "127.0.0.6");
    const HGroup group = NewGroup("Everything");
    struct Case {
        const char* name;
        int chooserRow;
        size_t cameras;
        QString text;
    };
    const Case cases[] = {
        { "the first device", 1, 16, "Import succeed!" },
        { "the same again", 1, 16, "The selected channel(s) are already existed in the group." },
        { "all, up to the limit", 0, 64,
            "Import failed! This group has maximum cameras. The failed channel(s) are:" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_report.Clear();
        Pick({ { Row(group), -1 } });
        ASSERT_GT(Page().ComboModel()->rowCount(), c.chooserRow);
        Page().findChild<QComboBox*>("m_pComboBoxDevice")->setCurrentIndex(c.chooserRow);
        Page().OnImportAllBtnClicked();
        ASSERT_EQ(m_report.Texts().size(), 1);
        EXPECT_TRUE(m_report.Texts().first().startsWith(c.text)) << m_report.Texts().first().toStdString();
        EXPECT_EQ(Names(group).size(), c.cameras);
    }
    // The 16 filler channels that did not fit are listed, one line each.
    EXPECT_EQ(m_report.Texts().first().count(QLatin1Char('\n')), 16);
    EXPECT_EQ(Page().m_strFailedList.size(), 16);
    EXPECT_EQ(Page().m_nExistNum, 16);
}

// A refresh by a user who may not see the channels' pictures takes none,
// and leaves the stored ones where they are.
TEST_F(ImportStreamTest, ARefreshWithoutThePictureRightKeepsTheStoredPictures)
{
    const HDevice big = Stored("Big", "127.0.0.5");
    const unsigned key = big->m_struDevice.LSH;
    CImportDevTree* tree = Page().DeviceTree();
    const auto settled = [tree] {
        return tree->Loader() && !tree->Loader()->IsRunningFlag() && tree->PendingGroups().isEmpty();
    };
    const auto stored = [&big] {
        std::vector<std::string> paths;
        for (int i = 0; i < 16; ++i) {
            const Zelvio::CHandle<Zelvio::CChannel> channel = big->GetChannel(i);
            if (!channel.Empty() && std::filesystem::exists(channel->m_struChannel.PicturePath))
                paths.push_back(channel->m_struChannel.PicturePath);
        }
        return paths;
    };
    Page().OnDeviceTreeFresh(key);
    ASSERT_TRUE(ZelvioTest::WaitForUi(settled));
    const std::vector<std::string> taken = stored();
    ASSERT_EQ(taken.size(), 16u);

    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    Page().OnUpdate();
    Page().OnDeviceTreeFresh(key);
    ASSERT_TRUE(ZelvioTest::WaitForUi([tree] { return tree->PendingGroups().isEmpty(); }));
    EXPECT_EQ(stored(), taken);
}

TEST_F(ImportStreamTest, RefusalsFollowTheUsersRights)
{
    const HDevice big = Stored("Big", "127.0.0.5");
    const unsigned key = big->m_struDevice.LSH;
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    Zelvio::CUser* olga = users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator);
    ASSERT_NE(olga, nullptr);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    Page().OnUpdate();
    for (const char* name : { "m_pImportSelectBtn", "m_pImportAllBtn", "m_pAddDeviceBtn" })
        EXPECT_FALSE(Page().findChild<CPushButton*>(name)->isEnabled()) << name;

    using Action = void (CImportStream::*)(unsigned int);
    struct Case {
        Action action;
        QString text;
    };
    const Case cases[] = {
        { &CImportStream::OnDeviceTreeModify, "No modify device privilege." },
        { &CImportStream::OnDeviceTreeRemove, "No remove device privilege." },
        { &CImportStream::OnDeviceTreeRemoteConfig, "No remote config privilege." },
        { &CImportStream::OnDeviceTreeImportToGroup, "No add group privilege." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        m_report.Clear();
        (Page().*c.action)(key);
        EXPECT_EQ(m_report.Texts(), QStringList { c.text });
        EXPECT_TRUE(m_report.Questions().isEmpty());
    }
    EXPECT_EQ(Devices().rowCount(), 1);

    ASSERT_TRUE(users->Login("root", "Root-Pass-1"));
    Page().OnUpdate();
    for (const char* name : { "m_pImportSelectBtn", "m_pImportAllBtn", "m_pAddDeviceBtn" })
        EXPECT_TRUE(Page().findChild<CPushButton*>(name)->isEnabled()) << name;
    m_report.Clear();
    m_report.m_answers = { false };
    Page().OnDeviceTreeRemove(key);
    EXPECT_EQ(m_report.Questions(), QStringList { "Are you sure you want to delete selected device?" });
    EXPECT_TRUE(m_report.Texts().isEmpty());
}

TEST_F(ImportStreamTest, AddDeviceIsRefusedAt256Devices)
{
    for (int i = 0; i < CImportStream::kMaxDevices; ++i)
        ASSERT_FALSE(
            Device("D" + std::to_string(i), "10.1." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1))
                .Empty());
    Page().OnAddDeviceBtnClicked();
    EXPECT_EQ(m_report.Texts(), QStringList { "Devices number already achieved maximum." });
}
