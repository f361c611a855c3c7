// The camera configuration page in the client started in process on the demo
// world: the control panel's tile opens it on the Lobby DVR's first camera,
// "Copy to ..." lists the group's other cameras, and the page's buttons open
// the NVR and stream-media server lists.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "NVRMgr/CNVRManage.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CComboBox.h"
#include "Public/CGroupComboBox.h"
#include "Public/Table/CTreeView.h"
#include "Public/Table/CTableView.h"
#include "SMSMgr/CSMSManage.h"
#include "StreamConfig/AdvancedRecordCfg.h"
#include "StreamConfig/AdvancedResolutionCfg.h"
#include "StreamConfig/AdvancedSnapshotCfg.h"
#include "StreamConfig/CCDParam.h"
#include "ui_CCDParam.h"
#include "StreamConfig/CStreamConfig.h"
#include "StreamConfig/Form/Ui_CStreamConfigClass.h"
#include "StreamConfig/StreamCfgCopy.h"
#include "Widget/CPushButton.h"
#include "Widget/CSlider.h"
#include "liveview/CPTZControlWnd.h"

#include "StreamConfig/CStreamPreviewWnd.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "DeviceConfig/Dialogs/RecordView.h"

#include <corlink/CorlinkSim.h>

#include "SimWorld.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace ZelvioTest;

namespace {


// A left-button drag as a hand makes it.
void DragOver(QWidget* widget, QPoint from, QPoint to)
{
    // The button is pressed at one end and let go at the other, with the move sent between them,
    // so the widget sees one unbroken drag.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    // The move is built by hand to carry the state of a drag: button() is NoButton because a move
    // changes no button, while buttons() still names the left one as held. Without the held button
    // a widget would take it for plain hovering. sendEvent delivers it before returning, so it
    // comes ahead of the release.
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// The demo's new camera stored in a group of its own besides the seeded ones.
// The first two stages of a run: the tile clicked once the window stood,
// then the page brought to the group's first camera; the page once it is
// there, else null.
template <class Stage>
CStreamConfig* PageOnFirstCamera(ClientStages<Stage>& stages, CMainWindow* window, Stage waiting, Stage opening,
                                 const char* group)
{
    // The caller comes here on each pass of its first two stages. In the waiting stage the window
    // is maximized and the tile clicked; a click that fails leaves the stage as it is, so the next
    // pass tries again. Null is returned even after a successful click, because the page is looked
    // for from the following pass on.
    if (stages.At(waiting)) {
        window->showMaximized();
        if (stages.Stood(500) && ClickTile(window, qZelvio::struFrameTypeData::CameraConfiguration))
            stages.Next(opening);
        return nullptr;
    }
    // Page and cameras are looked up afresh on each pass, since the page may not exist yet or may
    // still be hidden. An empty group counts as not ready, which also keeps front() from being
    // called on an empty list.
    auto* page = window->findChild<CStreamConfig*>();
    const auto cameras = GroupCameras(group);
    if (!page || !page->isVisible() || cameras.empty())
        return nullptr;
    // Changing the camera is a step of its own: null is returned after asking for it, and a later
    // pass hands out the page once GetCurrentStream() names the wanted camera. The caller
    // therefore gets a page that already reports the group's first camera.
    if (page->GetCurrentStream() != cameras.front()) {
        page->ChangeToStream(cameras.front());
        return nullptr;
    }
    return page;
}

// Adds a group "Entrance" holding a single camera to what SeededBusiness seeds. With one camera in
// it, the first camera of the group is the new one, which is how the motion and tampering test
// reaches it by group name.
class EntranceBusiness : public SeededBusiness {
public:
    void SeedMore() override
    {
        // The device is created and logged in before its channel 0 is taken for the group.
        Zelvio::CHandle<Zelvio::CDevice> camera = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->CreateDeviceByIP(
            "New camera", "127.0.0.6", 8000, "admin", "418305", "");
        camera->Login();
        StoreGroup("Entrance", { camera->GetChannel(0) });
    }
};

// The demo's encoder in a group of its own besides the seeded ones.
class WarehouseBusiness : public SeededBusiness {
public:
    // What StoreRecorder returns for the encoder is passed straight on as the group's content. The
    // tests find the encoder's camera again through the group name "Warehouse", so that name has
    // to agree with the one they give PageOnFirstCamera.
    void SeedMore() override { StoreGroup("Warehouse", StoreRecorder("Warehouse encoder", "127.0.0.3", 8000, 1)); }
};

// Common ground of the tests here: each drives the client through RunClient with a callback that
// is entered again and again and does at most a small step per pass, chosen by the stage it has
// reached. The callback records what it sees in locals of the test, and the checks follow once the
// client has ended.
class StreamConfigClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so the base class's SetUp is not run and the test
        // body is left out as well.
        if (!OnXScreen())
            GTEST_SKIP() << "the screenshots come from the X screen";
        ClientRunTest::SetUp();
    }
    // GoogleTest makes a new fixture for each test, so each gets its own copy. Tests that need the
    // encoder, or the seeded groups alone, pass a local business to RunClient instead.
    EntranceBusiness m_business;
};

}  // namespace

// Walks from the tile through the copy dialog, the NVR list and the server list in one run of the
// client. Each stage that opens a dialog hands over to the stage that reads and rejects it, so at
// most one of these dialogs is open at a time.
TEST_F(StreamConfigClientTest, TheTileOpensTheLobbyCameraAndCopyToListsTheGroupsOtherCameras)
{
    // The stages run in this order. Done doubles as the end after a timeout, so reaching it proves
    // nothing by itself; the values collected on the way do.
    enum Stage { Waiting, Opening, Shown, Copying, NVRs, Servers, Done };
    ClientStages<Stage> stages(Waiting);
    QString selected;
    QString buttons;
    QStringList offered;
    bool nvrPage = false;
    bool serverPage = false;
    CStreamConfig* page = nullptr;

    // Names of the group's cameras in the group's order: the first is the one the page should
    // show, the rest are what the copy dialog should offer.
    std::vector<std::string> lobby;
    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        // A stage that makes no progress ends the run here. An open dialog is rejected first so
        // that it is not left standing when the client is finished. The values not yet collected
        // keep their initial state, and the checks after the run fail on them.
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            if (!modal && stages.Stood(500) && ClickTile(window, qZelvio::struFrameTypeData::CameraConfiguration))
                stages.Next(Opening);
            return;
        case Opening: {
            page = window->findChild<CStreamConfig*>();
            const auto cameras = GroupCameras("Lobby");
            if (!page || !page->isVisible() || cameras.empty())
                return;
            // This stage can be entered several times, at least twice when the camera has to be
            // changed, so the list is emptied first; otherwise the names would pile up and the
            // count of four would not hold.
            lobby.clear();
            for (const auto& camera : cameras)
                lobby.push_back(camera->GetStreamData().Name);
            if (page->GetCurrentStream() != cameras.front()) {
                page->ChangeToStream(cameras.front());
                return;
            }
            stages.Next(Shown);
            return;
        }
        case Shown: {
            if (!stages.Stood(800))
                return;
            Ui_CStreamConfigClass* ui = page->Form();
            selected = ui->m_pGroupStreamCmb->currentText();
            // One digit per button in the order of this list, so a failed comparison tells which
            // one was disabled: "111111101" would mean the eighth, btnPTZ.
            for (QToolButton* button : { ui->btnPicture, ui->btnQuality, ui->btnShedule, ui->btnOSD, ui->btnMotion,
                                         ui->btnCover, ui->btnVideoLoss, ui->btnPTZ, ui->btnConnection })
                buttons += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            Keep(XScreen(), QStringLiteral("cam-config.png"));
            ui->btnQuality->click();
            // ClickSoon is used for buttons that open a modal dialog, where the other buttons are
            // clicked directly. The stage has to move on to Copying, because that is the stage
            // that answers the dialog.
            ClickSoon(ui->m_pbtnQalityCopy);
            stages.Next(Copying);
            return;
        }
        case Copying: {
            // qobject_cast gives null both when there is no modal widget and when another one is
            // active, so this one test covers the wait for the dialog.
            auto* copy = qobject_cast<StreamCfgCopy*>(modal);
            if (!copy || !stages.Stood(500))
                return;
            auto* table = copy->findChild<CTableView*>(QStringLiteral("m_ptableWidgetStream"));
            // Column 0 is compared with the camera names later, row by row.
            for (int row = 0; row < table->GetRowCount(); ++row)
                offered << table->GetText(row, 0);
            Keep(XScreen(), QStringLiteral("cam-config-copy.png"));
            // The dialog is rejected before the next page's button is clicked, so nothing is
            // copied to the other cameras.
            copy->reject();
            page->Form()->btnShedule->click();
            ClickSoon(page->Form()->m_pBtnNVRMgt);
            stages.Next(NVRs);
            return;
        }
        case NVRs:
            // The manager is looked for inside the modal widget, not as the modal widget itself,
            // unlike the copy dialog above. The dialog around it is what gets rejected.
            if (!modal || !modal->findChild<CNVRManage*>())
                return;
            // Visibility is read before the dialog is rejected; afterwards it would be false.
            nvrPage = modal->findChild<CNVRManage*>()->isVisible();
            qobject_cast<QDialog*>(modal)->reject();
            page->Form()->btnConnection->click();
            ClickSoon(page->Form()->m_pBtnSMSMgt);
            stages.Next(Servers);
            return;
        case Servers:
            if (!modal || !modal->findChild<CSMSManage*>())
                return;
            serverPage = modal->findChild<CSMSManage*>()->isVisible();
            qobject_cast<QDialog*>(modal)->reject();
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }, {}, [](QWidget* modal) {
        // The test answers these itself.
        return qobject_cast<StreamCfgCopy*>(modal) || modal->findChild<CNVRManage*>()
            || modal->findChild<CSMSManage*>();
    }),
              0);

    // An ASSERT because the next line indexes lobby[0]; the list is empty if the run ended before
    // the page was found.
    ASSERT_EQ(lobby.size(), 4u);
    EXPECT_EQ(selected.toStdString(), lobby[0]);
    EXPECT_EQ(buttons, "111111111");
    // The expected list is the group without its first camera. QStringList compares element by
    // element, so the order of the table's rows is checked along with its content.
    QStringList others;
    for (size_t i = 1; i < lobby.size(); ++i)
        others << QString::fromStdString(lobby[i]);
    EXPECT_EQ(offered, others);
    EXPECT_TRUE(nvrPage);
    EXPECT_TRUE(serverPage);
}

namespace {

// The top row of the chooser's tree named name.
QModelIndex GroupRow(QAbstractItemModel* model, const QString& name)
{
    // Children of the groups are not searched, so a camera with the same name as a group cannot be
    // found by mistake. Without a match the index returned is invalid, which the caller tests
    // before using it.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return QModelIndex();
}

// A press and release at the point of the tree, as a hand clicks.
void PressAt(QTreeView* tree, QPoint at)
{
    // The events go to the viewport, as that is the widget in an item view which receives the
    // mouse, and visualRect() gives its rectangles in viewport coordinates. Points taken from
    // visualRect() can thus be passed without conversion.
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

// The chooser above the page's picture opens at a click; a press on a group,
// on its name or on its arrow, opens or closes it and leaves the list open, and
// a press on a camera of the group opened shows that camera on the page.
TEST_F(StreamConfigClientTest, TheCameraChoosersGroupsOpenAndCloseUnderAPressAndItsCameraIsShown)
{
    // Open does all the presses on the group and the one on the camera within a single pass, so
    // that no other step comes between a press and the reading of its effect.
    enum Stage { Waiting, Opening, Choosing, Open, Shown, Done };
    ClientStages<Stage> stages(Waiting);
    CStreamConfig* page = nullptr;
    // Whether the group was open: before, after a press on its name, after a
    // press on its arrow, after another press on its name; and whether the
    // list stayed open after each of those presses.
    std::vector<bool> expanded;
    // Holds three values where expanded holds four: the state before the first press is recorded
    // for the group but not for the list, whose being open is the condition for starting.
    std::vector<bool> listOpen;
    bool closedAtCamera = false;
    QString chosen;
    QString shown;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done) || QApplication::activeModalWidget())
            return;
        // The timeout reports the stage itself and closes the chooser's popup before the client is
        // finished. page is null as long as PageOnFirstCamera has not succeeded, hence the test.
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            ADD_FAILURE() << "stood at stage " << stages.Current();
            if (page)
                page->Form()->m_pGroupStreamCmb->hidePopup();
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Lobby")))
                stages.Next(Choosing);
            return;
        case Choosing: {
            CGroupComboBox* chooser = page->Form()->m_pGroupStreamCmb;
            if (!chooser->isVisible() || !stages.Stood(500))
                return;
            // The click opens the popup; the following stage waits until the popup has been laid
            // out before pressing anything in it.
            QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, chooser->rect().center());
            stages.Next(Open);
            return;
        }
        case Open: {
            CGroupComboBox* chooser = page->Form()->m_pGroupStreamCmb;
            CTreeView* tree = chooser->Tree();
            // The row is found by name on each pass, as the model may not be filled yet when the
            // popup appears.
            const QModelIndex lobby = GroupRow(tree->model(), QStringLiteral("Lobby"));
            // The list laid out on the screen, the group under its own row.
            if (!chooser->ViewContainer()->isVisible() || !lobby.isValid() || !stages.Stood(300)
                || tree->indexAt(tree->visualRect(lobby).center()) != lobby
                || !tree->viewport()->rect().contains(tree->visualRect(lobby).center()))
                return;
            // Called straight after each press: a press that closed the list, or left the group as
            // it was, shows up at that very step.
            const auto seen = [&] {
                expanded.push_back(tree->isExpanded(lobby));
                listOpen.push_back(chooser->ViewContainer()->isVisible());
            };
            // The starting state is recorded instead of assumed, because the check afterwards asks
            // for a change at each press and holds whether the group started open or closed.
            expanded.push_back(tree->isExpanded(lobby));
            PressAt(tree, tree->visualRect(lobby).center());
            seen();
            // The rectangle is read again after the press, since opening or closing a group can
            // move rows.
            const QRect row = tree->visualRect(lobby);
            // Three pixels in from the row's left edge at half its height, to meet the arrow and
            // not the name.
            PressAt(tree, QPoint(row.left() + 3, row.center().y()));
            seen();
            PressAt(tree, tree->visualRect(lobby).center());
            seen();
            // Three presses leave the group in the opposite of its starting state. If it started
            // open it is closed now, and one more press opens it so that its cameras can be
            // reached; if it started closed it is already open. This press is not recorded in
            // expanded.
            if (!tree->isExpanded(lobby))
                PressAt(tree, tree->visualRect(lobby).center());
            Keep(XScreen(), QStringLiteral("cam-chooser-open.png"));
            // The page shows the group's first camera; its second is chosen.
            const QModelIndex camera = tree->model()->index(1, 0, lobby);
            // The name is kept before the press, for the next stage to compare with the camera the
            // page then shows.
            chosen = camera.data().toString();
            if (tree->isExpanded(lobby) && tree->visualRect(camera).isValid())
                PressAt(tree, tree->visualRect(camera).center());
            // Read directly after the press on the camera. Had that press been left out, the list
            // would still be open and the check on this value would fail.
            closedAtCamera = !chooser->ViewContainer()->isVisible();
            stages.Next(Shown);
            return;
        }
        case Shown: {
            // The handle is tested for being empty before its stream data is read, and the names
            // are compared because the tree gave a name and not a camera.
            const auto current = page->GetCurrentStream();
            // The picture once the list's place is painted over again.
            if (current.Empty() || QString::fromStdString(current->GetStreamData().Name) != chosen
                || !stages.Stood(1500))
                return;
            shown = page->Form()->m_pGroupStreamCmb->currentText();
            Keep(XScreen(), QStringLiteral("cam-chooser-chosen.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }),
              0);
    // An ASSERT because expanded[0] is read next; a run that timed out before the list opened
    // leaves the vector empty.
    ASSERT_EQ(expanded.size(), 4u);
    const bool before = expanded[0];
    // For a group that starts closed the sequence is closed, open, closed, open; for one that
    // starts open it is the reverse.
    EXPECT_EQ(expanded, (std::vector<bool>{ before, !before, before, !before }));
    EXPECT_EQ(listOpen, (std::vector<bool>{ true, true, true }));
    EXPECT_TRUE(closedAtCamera);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(shown, chosen);
}

// Drags over the live picture in two drawing modes: over the motion grid, where the marked cells
// are counted, and over the tampering page, where the resulting rectangle is read back. Both
// results are read in the stage after the drag, once the page has had time to take it in.
TEST_F(StreamConfigClientTest, TheNewCamerasPictureCarriesTheMotionGridAndADraggedTamperingArea)
{
    enum Stage { Waiting, Opening, Playing, Motion, Tampering, Done };
    ClientStages<Stage> stages(Waiting);
    CStreamConfig* page = nullptr;
    bool motionShown = false;
    QRect tamper;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done) || QApplication::activeModalWidget())
            return;
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Entrance")))
                stages.Next(Playing);
            return;
        case Playing: {
            // The drags need a running picture, so this waits for IsPreviewing() as well as for
            // the stage to have stood.
            CStreamPreviewWnd* preview = page->GetSelectedPlayWnd();
            if (!preview->IsPreviewing() || !stages.Stood(1500))
                return;
            Ui_CStreamConfigClass* ui = page->Form();
            // The page is opened and its check box set before the drag, so that the drag falls
            // into the motion page's drawing and not into another mode.
            ui->btnMotion->click();
            ui->m_pcheckBox_Motion->setChecked(true);
            // A block of cells dragged on, as a user marks a doorway.
            DragOver(preview, QPoint(120, 72), QPoint(232, 200));
            stages.Next(Motion);
            return;
        }
        case Motion: {
            if (!stages.Stood(1500))
                return;
            QVector<bool> cells;
            page->GetSelectedPlayWnd()->GetMotionCellInfo(cells);
            // The drag from (120, 72) to (232, 200) should mark 9 rows of 8 cells, 72 in all. That
            // fits cells of 16 pixels with the end cells included: columns 120/16 = 7 to 232/16 =
            // 14, rows 72/16 = 4 to 200/16 = 12. The drawing mode is checked too, since cells
            // could be held without being the ones drawn.
            motionShown = page->GetSelectedPlayWnd()->DrawMode() == CStreamPreviewWnd::DrawMotion
                && std::count(cells.begin(), cells.end(), true) == 9 * 8;
            Keep(XScreen(), QStringLiteral("cam-preview-motion.png"));
            Ui_CStreamConfigClass* ui = page->Form();
            ui->btnCover->click();
            ui->m_pcheckBox_Cover->setChecked(true);
            // The corners are deliberately not multiples of 16, so the rectangle read back shows
            // whether they were snapped.
            DragOver(page->GetSelectedPlayWnd(), QPoint(100, 60), QPoint(260, 220));
            stages.Next(Tampering);
            return;
        }
        case Tampering:
            if (!stages.Stood(1500))
                return;
            // Area 0 is the first area of the picture, the one just drawn.
            tamper = page->GetSelectedPlayWnd()->Area(0);
            Keep(XScreen(), QStringLiteral("cam-preview-tamper.png"));
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }),
              0);
    EXPECT_TRUE(motionShown);
    QRect expected;
    // Each corner of the drag is rounded down to a multiple of 16: 100 to 96, 60 to 48, 260 to 256
    // and 220 to 208. setCoords takes both corners as they are, which avoids QRect's right edge
    // being one less than left plus width.
    expected.setCoords(96, 48, 256, 208);
    EXPECT_EQ(tamper, expected);
}

// Visits three pages of one camera in a row. Each stage reads and pictures the page the stage
// before it opened, then opens the next, so a page has had its time to fill before anything is
// read from it.
TEST_F(StreamConfigClientTest, TheLobbyCamerasQualityPictureAndPTZPages)
{
    enum Stage { Waiting, Opening, Playing, Quality, Picture, PTZ, Done };
    ClientStages<Stage> stages(Waiting);
    CStreamConfig* page = nullptr;
    QString mainSize;
    bool panelShown = false;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done) || QApplication::activeModalWidget())
            return;
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Lobby")))
                stages.Next(Playing);
            return;
        case Playing:
            if (!page->GetSelectedPlayWnd()->IsPreviewing() || !stages.Stood(1500))
                return;
            page->Form()->btnQuality->click();
            stages.Next(Quality);
            return;
        case Quality:
            if (!stages.Stood(1000))
                return;
            // The text is taken after the page has stood, since the label is filled from the
            // camera's settings.
            mainSize = page->Form()->m_label_Mainstream->text();
            Keep(XScreen(), QStringLiteral("cam-quality.png"));
            page->Form()->btnPicture->click();
            // The sliders are the custom mode's; the recorder starts on the standard one.
            page->Form()->m_pVideoEffectModeCmb->setCurrentIndex(page->Form()->m_pVideoEffectModeCmb->findData(255));
            // The mode is set in the line before; the slider has to follow it, as it belongs to
            // the custom mode.
            page->Form()->m_pSlider_Brightness->setValue(10);
            stages.Next(Picture);
            return;
        case Picture:
            if (!stages.Stood(1500))
                return;
            Keep(XScreen(), QStringLiteral("cam-picture.png"));
            page->Form()->btnPTZ->click();
            page->Form()->m_pbtnPTZTest->click();
            stages.Next(PTZ);
            return;
        case PTZ:
            if (!stages.Stood(1000))
                return;
            // The panel's visibility is read before it is hidden again, and it is hidden so that
            // it does not stay up when the client is finished.
            panelShown = page->PTZPanel()->isVisible();
            Keep(XScreen(), QStringLiteral("cam-ptz-test.png"));
            page->PTZPanel()->hide();
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }),
              0);
    // An empty text fails here too, which covers a run that ended before the Quality page was
    // read. The text found is printed on failure.
    EXPECT_TRUE(mainSize.endsWith(QLatin1Char('G'))) << mainSize.toStdString();
    EXPECT_TRUE(panelShown);
}

namespace {

// What the demo's Lobby DVR holds for its first camera before the page
// reads it: recording all week, a block of motion cells, the name and date
// placed apart and one privacy zone.
void StoreLobbyCameraSettings()
{
    // Read, change and write back: the simulator's record is fetched first so that the fields not
    // touched here keep their values. The ASSERT macros return from this function alone; the test
    // that called it goes on with its failure recorded.
    CORLINK_RECORD_V30 record {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1004, 1, &record, sizeof record));
    RecordView schedule = RecordView::Of(record);
    // The arguments are offset, width in bytes and value, so this writes a 4-byte 1 at offset 4.
    schedule.SetUInt(4, 4, 1);
    // Each day has four bytes starting at offset 8, so the seven days lie at 8, 12 and so on up to
    // 32. Two of the four bytes are written; the other two stay as read.
    for (size_t day = 0; day < 7; ++day)
        schedule.SetUInt(8 + 4 * day, 2, 1);
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1004, 1, &record, sizeof record));

    CORLINK_PICCFG picture {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1002, 1, &picture, sizeof picture));
    picture.motion.enabled = 1;
    picture.motion.sensitivity = 3;
    // Rows 6 to 11 and columns 8 to 14, thus 6 by 7 or 42 cells, the number the test expects on
    // the page.
    for (int row = 6; row < 12; ++row)
        for (int column = 8; column < 15; ++column)
            picture.motion.area[row][column] = 1;
    picture.showChannelName = 1;
    picture.nameX = 420;
    picture.nameY = 470;
    picture.showOsd = 1;
    picture.osdX = 24;
    picture.osdY = 40;
    picture.privacyEnabled = 1;
    RecordView zones(picture.privacyAreas, sizeof picture.privacyAreas);
    // Left, top, width and height, written as four 2-byte values at offsets 0, 2, 4 and 6 of the
    // first zone. The right edge is therefore 440 + 200 = 640 and the bottom 110 + 150 = 260.
    const uint32_t zone[] = { 440, 110, 200, 150 };
    for (size_t i = 0; i < 4; ++i)
        zones.SetUInt(2 * i, 2, zone[i]);
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1002, 1, &picture, sizeof picture));
}

}  // namespace

// Checks the way from the device to the page: the settings are put into the simulator behind the
// client's back, and the three pages must then show them although nothing was entered in the
// client.
TEST_F(StreamConfigClientTest, TheLobbyCamerasScheduleMotionAndDisplayPagesShowWhatTheDeviceStores)
{
    enum Stage { Waiting, Opening, Playing, Schedule, Motion, Display, Done };
    ClientStages<Stage> stages(Waiting);
    CStreamConfig* page = nullptr;
    bool stored = false;
    QString scheduleName;
    QString allDayName;
    int motionCells = 0;
    QRect zone;
    QString osdAttribute;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done) || QApplication::activeModalWidget())
            return;
        // Done once, on the first pass with the main window shown and before the tile is clicked,
        // so that the page reads the changed settings when it opens. The flag is set even if
        // storing fails, and the failure is then reported once.
        if (!stored) {
            StoreLobbyCameraSettings();
            stored = true;
        }
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Lobby")))
                stages.Next(Playing);
            return;
        case Playing:
            if (!page->GetSelectedPlayWnd()->IsPreviewing() || !stages.Stood(1500))
                return;
            page->Form()->btnShedule->click();
            stages.Next(Schedule);
            return;
        case Schedule:
            if (!stages.Stood(1000))
                return;
            scheduleName = page->Form()->m_pcomboBox_RecordSchedule->currentText();
            // A schedule widget made for this one call supplies the name of its first template, so
            // the expected text is not written out in the test. The temporary lives to the end of
            // the statement, long enough for the name to be copied out.
            allDayName = ScheduleWidget(ScheduleWidget::Options(ScheduleWidget::Option(0x12)), false, nullptr, false)
                             .GetTempTextByIndex(0);
            Keep(XScreen(), QStringLiteral("cam-schedule.png"));
            page->Form()->btnMotion->click();
            stages.Next(Motion);
            return;
        case Motion: {
            if (!stages.Stood(1500))
                return;
            QVector<bool> cells;
            // The cells are fetched from the preview and not from the device, so the count covers
            // the reading of the settings and their transfer to the picture.
            page->GetSelectedPlayWnd()->GetMotionCellInfo(cells);
            motionCells = int(std::count(cells.begin(), cells.end(), true));
            Keep(XScreen(), QStringLiteral("cam-motion.png"));
            page->Form()->btnOSD->click();
            stages.Next(Display);
            return;
        }
        case Display:
            if (!stages.Stood(1500))
                return;
            zone = page->GetSelectedPlayWnd()->Area(0);
            osdAttribute = page->Form()->m_pcomboBox_OSDAttrib->currentText();
            Keep(XScreen(), QStringLiteral("cam-display.png"));
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }),
              0);
    EXPECT_EQ(scheduleName, allDayName);
    // Needed besides the comparison above: two empty names are equal, so a run that ended before
    // the Schedule page would otherwise pass it.
    EXPECT_FALSE(scheduleName.isEmpty());
    EXPECT_EQ(motionCells, 6 * 7);
    QRect expected;
    // The stored zone at half size: 440 and 110 become 220 and 55, the right edge 640 becomes 320
    // and the bottom 260 becomes 130.
    expected.setCoords(220, 55, 320, 130);
    EXPECT_EQ(zone, expected);
    // The camera's own attribute, as it left the factory.
    EXPECT_EQ(osdAttribute, QStringLiteral("Transparent,not Flash"));
}

// The Lobby camera's brightness moved on the Picture page and its motion
// detection switched on and saved, with a holiday on the recorder; the
// devices and the client restart, and both pages show what was set.
TEST_F(StreamConfigClientTest, TheLobbyCamerasBrightnessAndMotionScheduleShowAgainAfterARestart)
{
    // Run before each start of the client. The world is loaded first and the state file attached
    // to it after that; both calls name the same state file, which is what lets the second start
    // find the settings of the first. A failed ASSERT leaves this lambda, not the test.
    const auto powerOn = [this] {
        std::string error;
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
        ASSERT_TRUE(CorlinkSim_UseStateFile(m_dir.File("SimState.xml"), &error)) << error;
        CORLINK_HOLIDAY_PARAM_CFG holidays {};
        // Asked with -1 in the place where the camera settings have a channel number, as the
        // holidays belong to the recorder as a whole. The entries other than the first are written
        // back as they were read.
        ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1240, -1, &holidays, sizeof holidays));
        holidays.holiday[0].enabled = 1;
        holidays.holiday[0].dates[0] = 12;
        holidays.holiday[0].dates[1] = 25;
        holidays.holiday[0].dates[2] = 12;
        holidays.holiday[0].dates[3] = 26;
        ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1240, -1, &holidays, sizeof holidays));
    };
    enum Stage { Waiting, Opening, Playing, Picture, Motion, Done };
    // The seeded groups only: the second start finds them stored.
    SeededBusiness business;
    // One run: brightness set (or read) on the Picture page, motion switched
    // on and saved (or its schedule read) on the Motion page.
    const auto run = [&](bool set, int* brightness, QString* schedule, const QString& pictures) {
        // Stages and page belong to one run: the page of the first client is gone when the second
        // starts, so its pointer must not be carried over.
        ClientStages<Stage> stages(Waiting);
        CStreamConfig* page = nullptr;
        EXPECT_EQ(RunClient(business, 20, [&]() {
            CMainWindow* window = ShownMainWindow();
            if (!window || stages.At(Done))
                return;
            // The limit applies to the waiting stage too, and it is tested ahead of the return for
            // modal dialogs. A dialog that nobody answers is thus named in the failure and closed,
            // instead of holding up the run unnoticed.
            if (stages.Stood(30000)) {
                QWidget* modal = QApplication::activeModalWidget();
                ADD_FAILURE() << "stood at stage " << stages.Current() << " under "
                              << (modal ? Describe(modal).title.toStdString() : std::string("no dialog"));
                if (modal)
                    modal->close();
                stages.Finish(Done, window);
                return;
            }
            if (QApplication::activeModalWidget())
                return;
            // Null during the first two stages, which do not use it. The later stages are entered
            // after PageOnFirstCamera returned a page, so there it is set.
            Ui_CStreamConfigClass* ui = page ? page->Form() : nullptr;
            // The second start brings back the page the first one left open.
            if (auto* open = window->findChild<CStreamConfig*>(); stages.At(Waiting) && open && open->isVisible())
                stages.Next(Opening);
            // When the page was already open, the stage is Opening by now and the tile is not
            // clicked; PageOnFirstCamera then just brings the page to the group's first camera.
            switch (stages.Current()) {
            case Waiting:
            case Opening:
                if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Lobby")))
                    stages.Next(Playing);
                return;
            case Playing:
                if (!page->GetSelectedPlayWnd()->IsPreviewing() || !stages.Stood(1500))
                    return;
                ui->btnPicture->click();
                // The reading run leaves the mode and the slider alone, so the value it finds
                // later can come from nowhere but the stored settings.
                if (set) {
                    ui->m_pVideoEffectModeCmb->setCurrentIndex(ui->m_pVideoEffectModeCmb->findData(255));
                    ui->m_pSlider_Brightness->setValue(9);
                }
                stages.Next(Picture);
                return;
            case Picture:
                if (!stages.Stood(1500))
                    return;
                *brightness = ui->m_pSlider_Brightness->value();
                Keep(XScreen(), pictures + QStringLiteral("-picture.png"));
                ui->btnMotion->click();
                // Motion detection is saved with its button, while the brightness above is set by
                // moving the slider and nothing else. The reading run changes neither.
                if (set) {
                    ui->m_pcheckBox_Motion->setChecked(true);
                    ui->m_pbtnMotionSave->click();
                }
                stages.Next(Motion);
                return;
            case Motion:
                if (!stages.Stood(1500))
                    return;
                *schedule = ui->m_pcomboBox_MotionSchedule->currentText();
                Keep(XScreen(), pictures + QStringLiteral("-motion.png"));
                stages.Finish(Done, window);
                return;
            case Done:
                return;
            }
        }),
                  0);
        // A timeout also ends in Done, with a failure of its own. This catches the other case, a
        // client that ended before the steps were through, and prints the texts of what was seen
        // meanwhile.
        EXPECT_TRUE(stages.At(Done)) << Texts(m_seen).join(QLatin1Char('/')).toStdString();
    };

    // Filled by the two runs: the first pair shows that the settings took effect at all, the
    // second that they survived the restart. Comparing the second with the first alone would also
    // pass if neither run had got anywhere.
    int setBrightness = 0, readBrightness = 0;
    QString setSchedule, readSchedule;
    powerOn();
    run(true, &setBrightness, &setSchedule, QStringLiteral("cam-set"));
    powerOn();
    run(false, &readBrightness, &readSchedule, QStringLiteral("cam-restarted"));
    EXPECT_EQ(setBrightness, 9);
    EXPECT_EQ(readBrightness, setBrightness);
    EXPECT_EQ(setSchedule, QStringLiteral("Day Template"));
    EXPECT_EQ(readSchedule, setSchedule);
    // This test loaded the world and attached the state file by itself, so it also resets the
    // simulator, after the last check.
    CorlinkSim_Reset();
}

// The encoder's advanced dialogs as its Quality and Schedule pages open them;
// the pre-record time chosen goes out with the Schedule page's save.
TEST_F(StreamConfigClientTest, TheEncodersAdvancedDialogs)
{
    WarehouseBusiness business;
    // Compression, Record and Snapshot stand for an open dialog. Their work is done by the blocks
    // ahead of the switch, which go by the type of the modal widget, and their cases in the switch
    // do nothing.
    enum Stage { Waiting, Opening, Quality, Compression, Schedule, Record, Saved, Snapshot, Done };
    ClientStages<Stage> stages(Waiting);
    CStreamConfig* page = nullptr;
    QStringList bitrates;
    uint32_t preRecord = 0;
    bool snapshotShown = false;

    EXPECT_EQ(RunClient(business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            stages.Finish(Done, window);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* compression = qobject_cast<AdvancedResolutionCfg*>(modal)) {
            auto* list = compression->findChild<QComboBox*>("m_pcomboBox_MaxBitrate");
            if (!stages.Stood(800))
                return;
            // The list is read and opened in one pass and pictured in a later one, when the popup
            // is up. Should the popup take longer to show, the entries are added again, which does
            // no harm as the check asks whether one is contained.
            if (!list->view()->isVisible()) {
                for (int i = 0; i < list->count(); ++i)
                    bitrates << list->itemText(i);
                list->showPopup();
                return;
            }
            // Stood(800) and Stood(1500) measure the same stage, so this leaves the popup on the
            // screen for a while after it was opened.
            if (!stages.Stood(1500))
                return;
            Keep(XScreen(), QStringLiteral("adv-compression.png"));
            list->hidePopup();
            compression->findChild<QPushButton*>("m_pCancelBtn")->click();
            stages.Next(Schedule);
            return;
        }
        if (auto* record = qobject_cast<AdvancedRecordCfg*>(modal)) {
            auto* pre = record->findChild<QComboBox*>("m_pcomboBox_PreRecord");
            // Choosing the entry and confirming it are separate passes: this one sets it and
            // returns, and a later one goes on once the box shows "10s". If the entry were
            // missing, findText would give -1, the text would not match and the stage would run
            // into its time limit.
            if (pre->currentText() != QLatin1String("10s")) {
                pre->setCurrentIndex(pre->findText("10s"));
                return;
            }
            if (!stages.Stood(800))
                return;
            Keep(XScreen(), QStringLiteral("adv-record.png"));
            record->findChild<QPushButton*>("m_pConfirmBtn")->click();
            stages.Next(Saved);
            return;
        }
        if (auto* snapshot = qobject_cast<AdvancedSnapshotCfg*>(modal)) {
            if (!stages.Stood(800))
                return;
            // Finding a dialog of this type is all that is checked of it, and it is cancelled
            // afterwards.
            snapshotShown = true;
            Keep(XScreen(), QStringLiteral("adv-snapshot.png"));
            snapshot->findChild<QPushButton*>("m_pCancelBtn")->click();
            stages.Finish(Done, window);
            return;
        }
        // Keeps the switch from acting under an open dialog. The stages after a dialog start here
        // once it is really closed, even though the stage was already moved on when its button was
        // clicked.
        if (modal)
            return;
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Warehouse"))) {
                page->Form()->btnQuality->click();
                stages.Next(Quality);
            }
            return;
        case Quality:
            if (!stages.Stood(1000))
                return;
            ClickSoon(page->Form()->m_pBtnAdvMainStreamCfg);
            stages.Next(Compression);
            return;
        case Compression:
            return;
        case Schedule:
            page->Form()->btnShedule->click();
            ClickSoon(page->Form()->m_pBtnAdvanced);
            stages.Next(Record);
            return;
        case Record:
            return;
        case Saved: {
            // click() runs the connected save before it returns, and the device is read straight
            // afterwards, so the save must have reached the simulator by then. If the read fails,
            // preRecord stays 0 and the check on it fails.
            page->Form()->m_pbtnScheduleSave->click();
            CORLINK_RECORD_V30 stored {};
            if (CorlinkSim_GetConfig("encoder", 1004, 1, &stored, sizeof stored))
                preRecord = stored.preRecord;
            ClickSoon(page->Form()->m_pShapshotAdvBtn);
            stages.Next(Snapshot);
            return;
        }
        case Snapshot:
        case Done:
            return;
        }
    },
                        {},
                        [](QWidget* modal) {
                            // The advanced dialogs are answered by the steps above.
                            return qobject_cast<AdvancedResolutionCfg*>(modal) || qobject_cast<AdvancedRecordCfg*>(modal)
                                || qobject_cast<AdvancedSnapshotCfg*>(modal);
                        }),
              0);
    EXPECT_TRUE(bitrates.contains(QStringLiteral("8192Kbps"))) << bitrates.join(',').toStdString();
    // The device stores a code and not the seconds: "10s" is kept as 2.
    EXPECT_EQ(preRecord, 2u);
    EXPECT_TRUE(snapshotShown);
}

// Compares the image dialog with the device in both directions: the values shown must be those the
// encoder held before the client started, and the brightness saved must be found in the encoder
// after it ended.
TEST_F(StreamConfigClientTest, TheWarehouseCamerasImageDialogShowsTheDevicesValuesAndSavesBrightness)
{
    enum Stage { Waiting, Opening, Advanced, Video, Exposure, Done };
    ClientStages<Stage> stages(Waiting);
    CStreamConfig* page = nullptr;
    // Read before the client runs, so the expected value is the device's own and not a number
    // repeated in the test.
    CORLINK_CAMERAPARAMCFG before {};
    ASSERT_TRUE(CorlinkSim_GetConfig("encoder", 1067, 1, &before, sizeof before));
    // Starts at -1 so that a dialog which was never read cannot pass for a brightness of 0.
    int shownBrightness = -1;
    QString exposureTime;

    WarehouseBusiness business;
    EXPECT_EQ(RunClient(business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        QWidget* modal = QApplication::activeModalWidget();
        // CCDParam is a child of the modal widget, so it is searched for inside it and closed
        // through its own DialogCloseSlot. A modal widget without one is not for this test, and
        // the pass ends at the next test.
        CCDParam* dialog = modal ? modal->findChild<CCDParam*>() : nullptr;
        if (!window || stages.At(Done) || (modal && !dialog))
            return;
        if (!stages.At(Waiting) && stages.Stood(30000)) {
            if (dialog)
                dialog->DialogCloseSlot();
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            if ((page = PageOnFirstCamera(stages, window, Waiting, Opening, "Warehouse"))) {
                page->Form()->btnPicture->click();
                stages.Next(Advanced);
            }
            return;
        case Advanced:
            if (!stages.Stood(1500))
                return;
            ClickSoon(page->Form()->m_pBtnCCDParam);
            stages.Next(Video);
            return;
        case Video:
            if (!dialog || !stages.Stood(800))
                return;
            shownBrightness = dialog->Form()->m_pSliderBrightness->value();
            Keep(XScreen(), QStringLiteral("cam-image.png"));
            // Row 2 of the list brings up the exposure settings, which the next stage reads after
            // they have had time to show.
            dialog->Form()->m_pListWidget->setCurrentRow(2);
            stages.Next(Exposure);
            return;
        case Exposure:
            if (!dialog || !stages.Stood(500))
                return;
            exposureTime = dialog->Form()->m_pComboBoxExposureTime->currentText();
            Keep(XScreen(), QStringLiteral("cam-image-exposure.png"));
            // Back to the first row, where the brightness slider belongs, before it is moved.
            // Saving comes ahead of closing, as the value is to reach the device through the save
            // button.
            dialog->Form()->m_pListWidget->setCurrentRow(0);
            dialog->Form()->m_pSliderBrightness->setValue(80);
            dialog->Form()->m_pBtnSave->click();
            dialog->DialogCloseSlot();
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }, {}, [](QWidget* modal) { return modal->findChild<CCDParam*>() != nullptr; }),
              0);
    EXPECT_EQ(shownBrightness, before.brightnessLevel);
    // The text gives the same time twice: 1/50 of a second is 20000 microseconds.
    EXPECT_EQ(exposureTime, "1/50(20000us)");
    CORLINK_CAMERAPARAMCFG after {};
    ASSERT_TRUE(CorlinkSim_GetConfig("encoder", 1067, 1, &after, sizeof after));
    // The structure is read as bytes here, and the new brightness of 80 is expected at offset 4,
    // its fifth byte.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&after)[4], 80);
}
