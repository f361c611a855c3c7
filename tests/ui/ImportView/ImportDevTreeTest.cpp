// The device picture tree: groups that follow the device list, pictures
// from the files or the example, a refresh through the loader, selection
// and the title buttons.
#include "ImportViewFixture.h"

#include "BusinessRelated/CameraLookup.h"
#include "ImportRelated/CLoadPicThread.h"
#include "ImportView/CImportDevTree.h"
#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPicLabel.h"
#include "Playback/CPicLabelList.h"
#include "Playback/CPictureGroup.h"
#include "Playback/CTitleBar.h"
#include "EventSearch/HandleTarget.h"
#include "Widget/CPushButton.h"
#include "liveview/CPreviewPlayDlg.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

class ImportDevTreeTest : public ZelvioTest::ImportViewTest {
protected:
    std::unique_ptr<CImportDevTree> Tree()
    {
        auto tree = std::make_unique<CImportDevTree>();
        tree->resize(540, 760);
        tree->show();
        EXPECT_EQ(tree->SetModel(&Devices()), 0);
        return tree;
    }
    static QList<CPicLabel*> Thumbnails(const CImportDevTree& tree, unsigned number)
    {
        QList<CPicLabel*> labels;
        CPicLabelList* grid = nullptr;
        if (tree.PictureGroup()->GetPicListbyLsh(number, &grid))
            grid->GetPicLabels(&labels);
        return labels;
    }
    static QStringList Paths(const CImportDevTree& tree, unsigned number)
    {
        QStringList paths;
        for (CPicLabel* label : Thumbnails(tree, number))
            paths << label->GetPicPath();
        return paths;
    }
    static unsigned Key(const Zelvio::CHandle<Zelvio::CDevice>& device) { return device->m_struDevice.LSH; }
};

}  // namespace

TEST_F(ImportDevTreeTest, StoredPicturesOrTheExampleWithoutAskingTheDevice)
{
    auto rec = Stored("Rec", "127.0.0.2");
    Stored("Idle", "127.0.0.9", false);  // never logged in: no channels
    CorlinkSim_ResetCallCounts();
    auto tree = Tree();
    ASSERT_EQ(tree->Entries().size(), 2);
    const unsigned number = tree->GroupNumbers().at(0);
    EXPECT_EQ(tree->PendingGroups(), QList<unsigned> { number });
    EXPECT_NE(tree->GroupNumbers().at(1), 0u);
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty(); }));
    EXPECT_FALSE(tree->RefreshTimer()->isActive());
    EXPECT_EQ(Paths(*tree, number), QStringList(3, ExamplePicture()));
    EXPECT_TRUE(QFileInfo::exists(ExamplePicture()));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture"), 0u);
    EXPECT_TRUE(tree->Loader() == nullptr || (!tree->Loader()->IsRunningFlag() && tree->Loader()->QueuedCount() == 0));
    EXPECT_TRUE(Thumbnails(*tree, tree->GroupNumbers().at(1)).isEmpty());
}

TEST_F(ImportDevTreeTest, EveryThumbnailShowsItsCamerasNameWholeAndALongOneCutWithItsTip)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto tree = Tree();
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty(); }));
    std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
    rec->GetEnableChannels(channels);
    QStringList names;
    for (const auto& channel : channels)
        names << QString::fromLatin1(channel->m_struChannel.Name);
    ASSERT_EQ(names.size(), 3);
    QStringList shown;
    for (CPicLabel* label : Thumbnails(*tree, tree->GroupNumbers().at(0))) {
        shown << label->text();
        EXPECT_TRUE(label->toolTip().isEmpty()) << label->toolTip().toStdString();
    }
    EXPECT_EQ(shown, names);
    EXPECT_FALSE(names.contains(QString()));
    ZelvioTest::ExpectTextsFit(*tree);

    // A name wider than the thumbnail is cut, and whole in the tool tip.
    CPicLabel* first = Thumbnails(*tree, tree->GroupNumbers().at(0)).value(0);
    ASSERT_NE(first, nullptr);
    const QString longName = QStringLiteral("Loading bay north entrance camera");
    first->SetName(longName);
    EXPECT_TRUE(first->text().endsWith(QChar(0x2026))) << first->text().toStdString();
    EXPECT_LE(first->fontMetrics().horizontalAdvance(first->text()), first->contentsRect().width());
    EXPECT_EQ(first->toolTip(), longName);
    first->SetName(QString());
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_TRUE(first->toolTip().isEmpty());
}

TEST_F(ImportDevTreeTest, ADeviceWithoutChannelsStartsNoTimer)
{
    Stored("Idle", "127.0.0.9", false);
    auto tree = Tree();
    ASSERT_EQ(tree->GroupNumbers().size(), 1);
    EXPECT_TRUE(tree->PendingGroups().isEmpty());
    EXPECT_FALSE(tree->RefreshTimer()->isActive());
}

TEST_F(ImportDevTreeTest, ARefreshAnimatesUntilTheLoaderAndItsGraceEnd)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto tree = Tree();
    const unsigned number = tree->GroupNumbers().at(0);
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty(); }));

    ClearDeviceChannelPics(rec);
    ASSERT_TRUE(CorlinkSim_SetLatency("rec", 30));
    tree->UpdateOneDevice(rec);
    ASSERT_NE(tree->Loader(), nullptr);
    bool animated = false;
    bool animatedWhileIdle = false;
    ASSERT_TRUE(WaitForUi([&] {
        for (CPicLabel* label : Thumbnails(*tree, number)) {
            animated = animated || label->IsAnimating();
            animatedWhileIdle = animatedWhileIdle || (label->IsAnimating() && !tree->Loader()->IsRunningFlag()
                                                      && !tree->RefreshTimer()->isActive());
        }
        return !tree->Loader()->IsRunningFlag() && tree->PendingGroups().isEmpty();
    }));
    EXPECT_TRUE(animated);
    EXPECT_FALSE(animatedWhileIdle);
    // Fresh pictures, each in the device's own folder under a name of keys.
    const QString folder = qZelvio::GetTargetPathFile(QStringLiteral("ChannelPicture/%1/").arg(Key(rec)));
    const QStringList paths = Paths(*tree, number);
    ASSERT_EQ(paths.size(), 3);
    for (int i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(paths[i].startsWith(folder)) << paths[i].toStdString();
        EXPECT_TRUE(QFileInfo(paths[i]).fileName().startsWith(QStringLiteral("%1_%2_").arg(Key(rec)).arg(i + 1)));
        EXPECT_TRUE(QFileInfo::exists(paths[i]));
    }
    for (CPicLabel* label : Thumbnails(*tree, number))
        EXPECT_FALSE(label->IsAnimating());
    tree->StopAll();
    EXPECT_FALSE(tree->Loader()->isRunning());
}

// A channel's picture shows what its preview would: a user who may not
// preview a channel of no group sees the example picture, and his refresh
// takes no picture from the device. Back with the right, the pictures are
// the stored ones again.
TEST_F(ImportDevTreeTest, PicturesFollowTheRightToPreviewTheDevicesChannels)
{
    auto rec = Stored("Rec", "127.0.0.2");
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_TRUE(users->Login("root", "Root-Pass-1"));
    auto tree = Tree();
    const unsigned number = tree->GroupNumbers().at(0);
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty(); }));
    ClearDeviceChannelPics(rec);
    tree->UpdateOneDevice(rec);
    ASSERT_TRUE(WaitForUi([&] { return !tree->Loader()->IsRunningFlag() && tree->PendingGroups().isEmpty(); }));
    const QStringList taken = Paths(*tree, number);
    ASSERT_EQ(taken.size(), 3);
    ASSERT_NE(taken, QStringList(3, ExamplePicture()));

    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    tree->UpdateStatus();
    EXPECT_EQ(Paths(*tree, number), QStringList(3, ExamplePicture()));
    CorlinkSim_ResetCallCounts();
    tree->UpdateOneDevice(rec);
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty() && !tree->RefreshTimer()->isActive(); }));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture"), 0u);
    EXPECT_EQ(Paths(*tree, number), QStringList(3, ExamplePicture()));

    ASSERT_TRUE(users->Login("root", "Root-Pass-1"));
    tree->UpdateStatus();
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty(); }));
    EXPECT_EQ(Paths(*tree, number), taken);
}

TEST_F(ImportDevTreeTest, TheLoaderIsStoppedAndWaitedForWithWorkStillQueued)
{
    auto rec = Stored("Rec", "127.0.0.2");
    ASSERT_TRUE(CorlinkSim_SetLatency("rec", 50));
    CLoadPicThread loader;
    for (unsigned long i = 0; i < 3; ++i)
        EXPECT_TRUE(loader.ApplyPicture(rec, rec->GetChannel(i), true));
    EXPECT_FALSE(loader.ApplyPicture(rec, rec->GetChannel(0), false));
    EXPECT_TRUE(loader.IsRunningFlag());
    loader.stop();
    ASSERT_TRUE(loader.wait(10000));
    EXPECT_FALSE(loader.IsRunningFlag());
    EXPECT_GT(loader.QueuedCount(), 0);
    // A new request runs what was left as well.
    ASSERT_TRUE(CorlinkSim_SetLatency("rec", 0));
    EXPECT_TRUE(loader.ApplyPicture(rec, rec->GetChannel(0), true));
    ASSERT_TRUE(WaitForUi([&] { return !loader.IsRunningFlag(); }));
    EXPECT_EQ(loader.QueuedCount(), 0);
}

TEST_F(ImportDevTreeTest, RowsFollowTheDeviceListAndStayAligned)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto bond = Stored("Bond", "127.0.0.3");
    auto cam = Stored("Cam", "127.0.0.4");
    auto tree = Tree();
    QList<unsigned> numbers = tree->GroupNumbers();
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_EQ(tree->PictureGroup()->GroupIds(), numbers);

    ASSERT_TRUE(Devices().RemoveDevice(1));
    EXPECT_EQ(tree->GroupNumbers(), (QList<unsigned> { numbers[0], numbers[2] }));
    EXPECT_EQ(tree->PictureGroup()->GroupIds(), tree->GroupNumbers());
    ASSERT_EQ(tree->Entries().size(), 2);
    EXPECT_STREQ(tree->Entries().at(1).struDevInfo.NickName, "Cam");
    EXPECT_FALSE(tree->PendingGroups().contains(numbers[1]));

    // A new device at the end; one named like another's group gets none.
    tree->PictureGroup()->AddPicGroup(QStringLiteral("Late"), {});
    auto late = Stored("Late", "127.0.0.3", false);
    ASSERT_TRUE(Devices().AddDevice(late));
    ASSERT_EQ(tree->GroupNumbers().size(), 3);
    EXPECT_EQ(tree->GroupNumbers().at(2), 0u);
    EXPECT_FALSE(tree->ShowDeviceAllOrOnlyOne(2));
    EXPECT_TRUE(tree->ShowDeviceAllOrOnlyOne(1));
    EXPECT_FALSE(tree->ShowDeviceAllOrOnlyOne(5));
    EXPECT_TRUE(tree->ShowDeviceAllOrOnlyOne(-1));
}

TEST_F(ImportDevTreeTest, SelectionGivesChannelsLowestGroupFirstAndADoubleClickPreviewsTheFirst)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto bond = Stored("Bond", "127.0.0.3");
    auto tree = Tree();
    const unsigned first = tree->GroupNumbers().at(0);
    const unsigned second = tree->GroupNumbers().at(1);
    QList<CPicLabel*> recPictures = Thumbnails(*tree, first);
    QList<CPicLabel*> bondPictures = Thumbnails(*tree, second);
    ASSERT_EQ(recPictures.size(), 3);
    ASSERT_EQ(bondPictures.size(), 2);
    bondPictures[0]->SetSelected(true);
    recPictures[2]->SetSelected(true);
    recPictures[1]->SetSelected(true);
    QList<Zelvio::CHandle<Zelvio::CChannel>> channels;
    ASSERT_TRUE(tree->GetSelPicHChannel(&channels));
    ASSERT_EQ(channels.size(), 3);
    EXPECT_EQ(channels[0]->m_struChannel.ChannelNo, 2u);  // positions count from 1
    EXPECT_EQ(channels[1]->m_struChannel.ChannelNo, 3u);
    EXPECT_EQ(channels[2]->m_pDevice, qZelvio::HandleTarget(bond));
    EXPECT_FALSE(tree->GetSelPicHChannel(nullptr));

    bool previewed = false;
    ZelvioTest::AnswerNextModal<CPreviewPlayDlg>([&](CPreviewPlayDlg* dialog) {
        previewed = WaitForUi([] { return CorlinkSim_LiveHandleCount("rec", 2) == 1; });
        dialog->close();
    });
    tree->OnLabelDbClicked(99);
    EXPECT_TRUE(previewed);
    ASSERT_NE(tree->PreviewDialog(), nullptr);
    EXPECT_EQ(CorlinkSim_LiveHandleCount("rec"), 0);
}

TEST_F(ImportDevTreeTest, TitleButtonsNameTheDeviceAndADeviceBeingDeletedNamesNone)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto tree = Tree();
    const unsigned number = tree->GroupNumbers().at(0);
    QSignalSpy modify(tree.get(), &CImportDevTree::SignalDeviceTreeModify);
    QSignalSpy remove(tree.get(), &CImportDevTree::SignalDeviceTreeRemove);
    QSignalSpy fresh(tree.get(), &CImportDevTree::SignalDeviceTreeFresh);
    QSignalSpy import(tree.get(), &CImportDevTree::SignalDeviceTreeImport);
    QSignalSpy config(tree.get(), &CImportDevTree::SignalDeviceTreeConfig);
    QSignalSpy* spies[] = { &modify, &remove, &fresh, &import, &config };
    CTitleBar* bar = tree->PictureGroup()->TitleBarOf(number);
    ASSERT_NE(bar, nullptr);
    for (int button = 0; button < 5; ++button) {
        bar->Button(button)->click();
        ASSERT_EQ(spies[button]->count(), 1) << button;
        EXPECT_EQ(spies[button]->last().at(0).toUInt(), Key(rec));
    }
    tree->OnTitleBtnClicked(9, number);
    tree->OnTitleBtnClicked(0, 4242);

    Zelvio::CDeviceMgr::Instance()->Delete(rec);
    tree->OnTitleBtnClicked(0, number);
    tree->OnTitleBtnClicked(4, number);
    for (QSignalSpy* spy : spies)
        EXPECT_EQ(spy->count(), 1);
}
