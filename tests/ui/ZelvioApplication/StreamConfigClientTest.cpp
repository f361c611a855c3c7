// The camera configuration page in the client started in process on the demo
// world: the control panel's tile opens it on the Lobby DVR's first camera,
// "Copy to ..." lists the group's other cameras, and the page's buttons open
// the NVR and stream-media server lists.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "NVRMgr/CNVRManage.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "Public/Table/CTableView.h"
#include "SMSMgr/CSMSManage.h"
#include "StreamConfig/CStreamConfig.h"
#include "StreamConfig/Form/Ui_CStreamConfigClass.h"
#include "StreamConfig/StreamCfgCopy.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <QAbstractItemView>
#include <QToolButton>

using namespace ZelvioTest;

namespace {

void ClickSoon(QAbstractButton* button)
{
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

std::vector<Zelvio::CHandle<Zelvio::CStream>> LobbyCameras()
{
    std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
    const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup("Lobby");
    if (!group.Empty())
        group->GetAllStreams(cameras);
    return cameras;
}

class StreamConfigClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "the screenshots come from the X screen";
        ClientRunTest::SetUp();
    }
    SeededBusiness m_business;
};

}  // namespace

TEST_F(StreamConfigClientTest, TheTileOpensTheLobbyCameraAndCopyToListsTheGroupsOtherCameras)
{
    enum Stage { Waiting, Opening, Shown, Copying, NVRs, Servers, Done };
    ClientStages<Stage> stages(Waiting);
    QString selected;
    QString buttons;
    QStringList offered;
    bool nvrPage = false;
    bool serverPage = false;
    CStreamConfig* page = nullptr;

    std::vector<std::string> lobby;
    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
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
            const auto cameras = LobbyCameras();
            if (!page || !page->isVisible() || cameras.empty())
                return;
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
            for (QToolButton* button : { ui->btnPicture, ui->btnQuality, ui->btnShedule, ui->btnOSD, ui->btnMotion,
                                         ui->btnCover, ui->btnVideoLoss, ui->btnPTZ, ui->btnConnection })
                buttons += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            Keep(XScreen(), QStringLiteral("cam-config.png"));
            ui->btnQuality->click();
            ClickSoon(ui->m_pbtnQalityCopy);
            stages.Next(Copying);
            return;
        }
        case Copying: {
            auto* copy = qobject_cast<StreamCfgCopy*>(modal);
            if (!copy || !stages.Stood(500))
                return;
            auto* table = copy->findChild<CTableView*>(QStringLiteral("m_ptableWidgetStream"));
            for (int row = 0; row < table->GetRowCount(); ++row)
                offered << table->GetText(row, 0);
            Keep(XScreen(), QStringLiteral("cam-config-copy.png"));
            copy->reject();
            page->Form()->btnShedule->click();
            ClickSoon(page->Form()->m_pBtnNVRMgt);
            stages.Next(NVRs);
            return;
        }
        case NVRs:
            if (!modal || !modal->findChild<CNVRManage*>())
                return;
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
        }
    }, {}, [](QWidget* modal) {
        // The test answers these itself.
        return qobject_cast<StreamCfgCopy*>(modal) || modal->findChild<CNVRManage*>()
            || modal->findChild<CSMSManage*>();
    }),
              0);

    ASSERT_EQ(lobby.size(), 4u);
    EXPECT_EQ(selected.toStdString(), lobby[0]);
    EXPECT_EQ(buttons, "111111111");
    QStringList others;
    for (size_t i = 1; i < lobby.size(); ++i)
        others << QString::fromStdString(lobby[i]);
    EXPECT_EQ(offered, others);
    EXPECT_TRUE(nvrPage);
    EXPECT_TRUE(serverPage);
}
