// The camera configuration page: its form, making a camera current, the
// page states by camera kind and right, the check for unsaved changes, the
// copy to other cameras and the windows it opens.
#include "UserManage/UserFixture.h"
#include "UiTestSupport.h"

#include "ClientConfig/ClientConfigMgr.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "Dialog/CBaseDialog.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CComboBox.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Table/CTableView.h"
#include "StreamConfig/AdvancedResolutionCfg.h"
#include "StreamConfig/CCDParam.h"
#include "StreamConfig/CStreamConfig.h"
#include "StreamConfig/CStreamPreviewWnd.h"
#include "liveview/CPTZControlWnd.h"
#include "PreviewEx/CPreviewStream.h"
#include "StreamConfig/Form/Ui_CStreamConfigClass.h"
#include "StreamConfig/StreamCfgCopy.h"
#include "StreamConfig/CStreamPicturePage.h"
#include "StreamConfig/CStreamQualityPage.h"
#include "StreamConfig/StreamConfigPages.h"
#include "Widget/CPushButton.h"
#include "Widget/CRankButton.h"
#include "Widget/CSlider.h"

#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/UserMgr/CUser.h"

#include <corlink/CorlinkSim.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;

namespace {

using HStream = CHandle<Zelvio::CStream>;

constexpr const char* kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-SC-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="3" zero="1" alarmOut="2" firstChannel="1"/>
  <device id="door" type="1" profile="dvr" serial="ZV-SC-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
  <device id="odd" type="705" profile="dvr" serial="ZV-SC-ODD" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";

// A page whose record is the camera's PTZ decoder: read, compared, restored
// and written as a page of the real kind would, and copied through a writer
// a test can fail for named cameras.
class DecoderPage : public CStreamConfigPage {
public:
    DecoderPage(const Context& context, std::set<std::string>& failing)
        : CStreamConfigPage(context, CStreamConfig::PagePTZ), m_failing(failing)
    {
    }
    void Clear() override { m_decoder.Clear(); }
    void Read(const StreamConfigTarget& current) override
    {
        ++reads;
        Zelvio::CStreamCfgBusiness().GetPTZParameters(current.userId, current.channel, &m_decoder.Loaded());
        m_decoder.CopyLoadedToEdited();
    }
    void Show() override { m_ui.m_plineEdit_PTZ_Address->setText(QString::number(Address(m_decoder.Edited()))); }
    void Capture() override
    {
        RecordView::Of(m_decoder.Edited()).SetUInt(kAddress, 2, m_ui.m_plineEdit_PTZ_Address->text().toUInt());
    }
    static constexpr size_t kAddress = 12;
    static uint32_t Address(const CORLINK_DECODERCFG_V30& decoder) { return RecordView::Of(decoder).UInt(kAddress, 2); }
    bool Differs() const override { return m_decoder.Differs(); }
    void Restore() override { m_decoder.CopyLoadedToEdited(); }
    SaveRules Rules() const override
    {
        return { CStreamConfig::CopyPTZ, Zelvio::tagOperationLog::ChannelPTZConfig, "PTZ configuration",
                 "PTZ configuration Save failed! Failed Camera:" };
    }
    bool WriteCurrent(const StreamConfigTarget& current) override
    {
        if (Zelvio::CStreamCfgBusiness().SetPTZParameters(current.userId, current.channel, &m_decoder.Edited()) < 0)
            return false;
        m_decoder.Commit();
        return true;
    }
    bool CopyTo(const StreamConfigTarget& chosen) override
    {
        copied.push_back(chosen.camera->GetStreamData().Name);
        copiedUsers.push_back(chosen.userId);
        if (m_failing.count(chosen.camera->GetStreamData().Name))
            return false;
        return Zelvio::CStreamCfgBusiness().SetPTZParameters(chosen.userId, chosen.channel, &m_decoder.Edited()) >= 0;
    }

    int reads = 0;
    std::vector<std::string> copied;
    std::vector<int> copiedUsers;

private:
    ConfigRecord<CORLINK_DECODERCFG_V30> m_decoder;
    std::set<std::string>& m_failing;
};

class StreamConfigPageTest : public UserSeedTest {
protected:
    void SetUp() override
    {
        UserSeedTest::SetUp();
        // The page's own world in place of the users' one.
        m_world.reset();
        m_world = std::make_unique<SimWorld>(kWorld, false);
        Seed();
        m_door = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Door", "127.0.0.3", 8000, "admin", "Secret-1", "");
        ASSERT_TRUE(m_door->Login());
        m_odd = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Odd", "127.0.0.4", 8000, "admin", "Secret-1", "");
        ASSERT_TRUE(m_odd->Login());
        std::vector<CHandle<Zelvio::CChannel>> channels;
        m_device->GetAllChannels(channels);
        for (const auto& channel : channels) {
            if (channel->m_struChannel.ChannelType == 2)
                m_zero = m_lobby->CreateStream(channel, 2);
        }
        ASSERT_FALSE(m_zero.Empty());
        m_doorCam = m_lobby->CreateStream(m_door->GetChannel(0), 3);
        m_oddCam = m_lobby->CreateStream(m_odd->GetChannel(0), 4);
    }
    void TearDown() override
    {
        m_page.reset();
        m_zero = m_doorCam = m_oddCam = HStream();
        m_door = m_odd = CHandle<Zelvio::CDevice>();
        UserSeedTest::TearDown();
    }

    // The page on the test page, shown in its tab on the first Lobby camera.
    void Open(bool decoderPage = true)
    {
        StreamConfigPageList pages;
        if (decoderPage)
            pages.push_back({ CStreamConfig::PagePTZ, [this](const CStreamConfigPage::Context& context) {
                                 auto page = std::make_unique<DecoderPage>(context, m_failing);
                                 m_decoder = page.get();
                                 return page;
                             } });
        m_page = std::make_unique<CStreamConfig>(nullptr, pages);
        m_page->resize(1005, 706);
        ui = m_page->Form();
        m_page->ShowInTab();
        QCoreApplication::processEvents();
    }
    void Choose(const HStream& camera)
    {
        ASSERT_TRUE(m_page->ChangeToStream(camera));
        QCoreApplication::processEvents();
    }
    void ClickPage(QToolButton* button)
    {
        button->click();
        QCoreApplication::processEvents();
    }
    static std::string Name(const HStream& camera) { return camera->GetStreamData().Name; }
    // The decoder address on the device for a camera.
    static int DeviceAddress(const HStream& camera)
    {
        CORLINK_DECODERCFG_V30 decoder {};
        const int channel = int(camera->m_hChannel->m_struChannel.ChannelNo);
        if (Zelvio::CStreamCfgBusiness().GetPTZParameters(camera->m_hChannel->GetHostDeviceUserID(), channel,
                                                         &decoder) < 0)
            return -1;
        return int(DecoderPage::Address(decoder));
    }
    // Answers the next question with OK or Cancel and keeps its text.
    void Answer(bool ok, QString* text)
    {
        AnswerNextModal<CWarningDlg>([ok, text](CWarningDlg* question) {
            if (text)
                for (QLabel* label : question->findChildren<QLabel*>())
                    if (label->text().contains(QLatin1String("modified")))
                        *text = label->text();
            question->findChild<QPushButton*>(ok ? "m_pConfirmBtn" : "m_pCancelBtn")->click();
        });
    }
    std::vector<QString> ToastsAndEvents() const { return m_events; }

    CHandle<Zelvio::CDevice> m_door, m_odd;
    HStream m_zero, m_doorCam, m_oddCam;
    std::set<std::string> m_failing;
    DecoderPage* m_decoder = nullptr;
    std::unique_ptr<CStreamConfig> m_page;
    Ui_CStreamConfigClass* ui = nullptr;
};

}  // namespace

TEST_F(StreamConfigPageTest, TheFormStartsWithItsListsCodesAndDisabledControls)
{
    for (int language : { 0, 1 }) {
        ClientConfigMgr* settings = Zelvio::CSingleton<ClientConfigMgr>::Instance();
        settings->Clear();
        WriteFile(m_dir.Path() / "Setup.xml", "<?xml version=\"1.0\"?>\n<Setup><Translator><Value>"
                                                  + std::to_string(language) + "</Value></Translator></Setup>\n");
        ASSERT_TRUE(settings->LoadConfigXml(QString::fromStdString(m_dir.File("Setup.xml"))));
        Open(false);
        settings->Clear();
        std::vector<int> formats;
        for (int row = 0; row < ui->m_pcomboBox_DateFormat->count(); ++row)
            formats.push_back(ui->m_pcomboBox_DateFormat->itemData(row).toInt());
        EXPECT_EQ(formats, language == 0 ? std::vector<int>({ 0, 1, 4 }) : std::vector<int>({ 0, 1, 2, 3, 4, 5 }));
    }
    QLineEdit* address = ui->m_plineEdit_PTZ_Address;
    struct Case {
        const char* text;
        QValidator::State state;
    };
    for (const Case& c : { Case { "255", QValidator::Acceptable }, Case { "256", QValidator::Invalid },
                           Case { " 1", QValidator::Invalid }, Case { "", QValidator::Intermediate } }) {
        QString text = QString::fromLatin1(c.text);
        int pos = 0;
        EXPECT_EQ(address->validator()->validate(text, pos), c.state) << c.text;
    }
    EXPECT_EQ(address->toolTip(), "PTZ address ranges from 0 to 255.");
    EXPECT_EQ(ui->m_pcomboBox_PTZ_bps->count(), 15);
    EXPECT_EQ(ui->m_pcomboBox_PTZ_bps->itemText(14), "115.2K");
    EXPECT_EQ(ui->m_pcomboBox_PTZ_bps->itemData(14).toInt(), 14);
    for (CScheduleComBoBox* schedule : { ui->m_pcomboBox_RecordSchedule, ui->m_pcomboBox_MotionSchedule,
                                         ui->m_pcomboBox_CoverSchedule, ui->m_pcomboBox_VideoLossSchedule }) {
        EXPECT_EQ(schedule->count(), 1);
        EXPECT_EQ(schedule->toolTip(), "Custom");
        EXPECT_FALSE(schedule->itemData(0).isValid());
        EXPECT_FALSE(schedule->isEnabled());
    }
    EXPECT_FALSE(ui->m_pcheckBox_Motion_Alarmout->isEnabled());
    EXPECT_TRUE(ui->m_pcheckBox_Motion->isEnabled());
    EXPECT_EQ(ui->btnPicture->toolTip(), "Picture\nSettings");
    EXPECT_TRUE(ui->m_pPictureSettingsInfoLabel->text().contains("Configure video parameters </span>"));

    ui->m_pEventCheckBox->setChecked(true);
    EXPECT_TRUE(ui->m_pRankBtnEvent->isEnabled() && ui->m_pcomboBox_Eventstream->isEnabled());
    ui->m_pEventCheckBox->setChecked(false);
    EXPECT_FALSE(ui->m_label_Eventstream->isEnabled());
    ui->m_pcheckBox_Connection_UseSMS->setChecked(true);
    EXPECT_TRUE(ui->m_pSMSCBox->isEnabled());
}

TEST_F(StreamConfigPageTest, ChoosingACameraReadsItsDeviceOnceAndARevisitedPageReadsNothing)
{
    Open();
    Choose(m_cams[1]);
    CorlinkSim_ClearCallLog();
    Choose(m_cams[0]);
    std::vector<std::string> calls;
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        calls.push_back(call.function + ":" + std::to_string(call.command));
    // The camera's capabilities first, then the device's records and the
    // camera's abilities.
    const std::vector<std::string> expected = {
        "CORLINK_GetDeviceAbility:8",  "CORLINK_GetDeviceAbility:9",  "CORLINK_GetDVRConfig:1100",
        "CORLINK_GetDVRConfig:1062",   "CORLINK_GetDVRConfig:1026",   "CORLINK_GetDVRConfig:3201",
        "CORLINK_GetDVRConfig:1028",   "CORLINK_GetDeviceAbility:1",  "CORLINK_GetDeviceAbility:10",
        "CORLINK_GetDeviceAbility:14",
    };
    size_t next = 0;
    for (const std::string& call : calls) {
        if (next < expected.size() && call == expected[next])
            ++next;
    }
    EXPECT_EQ(next, expected.size()) << testing::PrintToString(calls);
    EXPECT_EQ(m_page->UserID(), m_device->m_lUserID.load());
    EXPECT_EQ(m_page->GetStreamName(), QString::fromStdString(Name(m_cams[0])));

    ClickPage(ui->btnPTZ);
    EXPECT_EQ(m_decoder->reads, 1);
    ClickPage(ui->btnQuality);
    CorlinkSim_ClearCallLog();
    ClickPage(ui->btnPTZ);
    EXPECT_EQ(m_decoder->reads, 1);
    EXPECT_TRUE(CorlinkSim_CallLog().empty());
    EXPECT_EQ(ui->stackedWidget->currentWidget(), ui->pagePTZ);
    EXPECT_EQ(ui->btnPTZ->styleSheet(),
              "QToolButton{border-image: url(:/images/StreamConfig/Setting/btn_selected_background.png);}");
    EXPECT_EQ(ui->btnQuality->styleSheet(), "QToolButton{border: transparent;}");
}

TEST_F(StreamConfigPageTest, TheCameraKindAndTheUsersRightDecideWhatThePageOffers)
{
    Open();
    auto buttons = [this] {
        std::string on;
        for (QToolButton* button : { ui->btnPicture, ui->btnQuality, ui->btnShedule, ui->btnOSD, ui->btnMotion,
                                     ui->btnCover, ui->btnVideoLoss, ui->btnPTZ, ui->btnConnection })
            on += button->isEnabled() ? '1' : '0';
        return on;
    };
    auto enabled = [this] { return ui->m_pConfigTypeFrm->isEnabled() && ui->stackedWidget->isEnabled(); };

    Choose(m_cams[0]);
    EXPECT_TRUE(enabled());
    EXPECT_EQ(buttons(), "111111111");
    EXPECT_TRUE(ui->m_pBtnDvrCfg->isEnabled());

    // A group row.
    QMetaObject::invokeMethod(m_page.get(), "OnSelectedStreamChanged",
                              Q_ARG(QModelIndex, ui->m_pGroupStreamCmb->GroupModel()->index(0, 0)));
    EXPECT_FALSE(enabled());
    EXPECT_TRUE(m_page->GetCurrentStream().Empty());

    Choose(m_zero);
    EXPECT_TRUE(enabled());
    EXPECT_EQ(buttons(), "000000001");
    EXPECT_EQ(m_page->CurrentPage(), CStreamConfig::PageConnection);
    EXPECT_FALSE(ui->m_pcomboBox_Connection_Stream->isEnabled());

    CorlinkSim_ClearCallLog();
    Choose(m_oddCam);
    EXPECT_FALSE(enabled());
    // Its preview starts on the preview thread; a start still waiting there
    // when the user changes would be checked against the next user's rights.
    CStreamPreviewWnd* window = m_page->GetSelectedPlayWnd();
    ASSERT_TRUE(WaitForUi([&] { return window->IsPreviewing() && window->Preview()->GetStream() == m_oddCam; }));
    EXPECT_TRUE(m_page->IsPageLoaded(CStreamConfig::PagePicture));
    bool readDevice = false;
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        readDevice = readDevice || call.command == 1100;
    EXPECT_TRUE(readDevice);

    // chief may configure every camera but the first Lobby one.
    ASSERT_TRUE(User("chief")->DelPermis(P::CameraConfiguration, Cam(0)));
    LoginAs("chief");
    m_events.clear();
    Choose(m_cams[1]);
    EXPECT_TRUE(enabled());
    Choose(m_cams[0]);
    EXPECT_FALSE(enabled());
    EXPECT_EQ(Toast(), QString::fromStdString(Name(m_cams[0])) + " No camera configure privilege.");
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), Toast());

    // A channel of type 3 needs the right as well; only its login may wait.
    m_cams[0]->m_hChannel->m_struChannel.ChannelType = 3;
    Choose(m_cams[1]);
    Choose(m_cams[0]);
    EXPECT_FALSE(enabled());
    m_cams[0]->m_hChannel->m_struChannel.ChannelType = 0;
}

TEST_F(StreamConfigPageTest, LeavingAChangedPageAsksForTheCameraLeftAndOKWritesItCancelRestores)
{
    Open();
    Choose(m_cams[0]);
    ClickPage(ui->btnPTZ);
    const int before = DeviceAddress(m_cams[0]);
    const int otherBefore = DeviceAddress(m_cams[1]);

    // OK while another camera is chosen: the camera left is written.
    ui->m_plineEdit_PTZ_Address->setText(QString::number(before + 7));
    QString question;
    Answer(true, &question);
    Choose(m_cams[1]);
    EXPECT_EQ(question, "PTZ settings modified, do you want to save now?");
    EXPECT_EQ(DeviceAddress(m_cams[0]), before + 7);
    EXPECT_EQ(DeviceAddress(m_cams[1]), otherBefore);
    EXPECT_EQ(Toast(), "Save successful.");
    EXPECT_EQ(OperationLogs(), "608:PTZ configuration");

    // Cancel on a page switch: the as-read value is shown again.
    ui->m_plineEdit_PTZ_Address->setText(QString::number(otherBefore + 3));
    question.clear();
    Answer(false, &question);
    ClickPage(ui->btnQuality);
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(ui->m_plineEdit_PTZ_Address->text(), QString::number(otherBefore));
    EXPECT_EQ(DeviceAddress(m_cams[1]), otherBefore);
    EXPECT_EQ(m_page->CurrentPage(), CStreamConfig::PageQuality);

    // The current page's own button and the Picture page never ask.
    ClickPage(ui->btnPTZ);
    ui->m_plineEdit_PTZ_Address->setText(QString::number(otherBefore + 5));
    ClickPage(ui->btnPTZ);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ui->m_pbtnPTZSave->click();
    ClickPage(ui->btnPicture);
    ui->m_plineEdit_PTZ_Address->setText(QString::number(otherBefore + 9));
    ClickPage(ui->btnQuality);
    EXPECT_EQ(DeviceAddress(m_cams[1]), otherBefore + 5);
}

TEST_F(StreamConfigPageTest, TheCopyDialogOffersTheOtherCamerasAndTheSaveNamesEachFailedOne)
{
    Open();
    Choose(m_cams[0]);
    ClickPage(ui->btnPTZ);
    auto offered = [this](QPushButton* copy) {
        std::vector<std::string> names;
        AnswerNextModal<StreamCfgCopy>([&names](StreamCfgCopy* dialog) {
            auto* table = dialog->findChild<CTableView*>("m_ptableWidgetStream");
            for (int row = 0; row < table->GetRowCount(); ++row)
                names.push_back(table->GetText(row, 0).toStdString());
            dialog->reject();
        });
        copy->click();
        return names;
    };
    const std::vector<std::string> plain = offered(ui->m_pbtnPTZCopy);
    const std::vector<std::string> connection = offered(ui->m_pbtnConnectionCopy);
    EXPECT_EQ(plain, (std::vector<std::string>{ Name(m_cams[1]), Name(m_doorCam), Name(m_oddCam) }));
    EXPECT_EQ(connection, (std::vector<std::string>{ Name(m_cams[1]), Name(m_zero), Name(m_doorCam),
                                                     Name(m_oddCam) }));

    auto choose = [this](std::set<std::string> ticked) {
        AnswerNextModal<StreamCfgCopy>([ticked](StreamCfgCopy* dialog) {
            auto* table = dialog->findChild<CTableView*>("m_ptableWidgetStream");
            for (int row = 0; row < table->GetRowCount(); ++row)
                table->SetCheckState(row, 0, ticked.count(table->GetText(row, 0).toStdString()) > 0);
            dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
        });
        ui->m_pbtnPTZCopy->click();
    };

    // Nothing ticked: only the current camera is written.
    choose({});
    EXPECT_TRUE(m_page->IsCopyPending(CStreamConfig::CopyPTZ));
    ui->m_pbtnPTZSave->click();
    EXPECT_TRUE(m_decoder->copied.empty());
    EXPECT_FALSE(m_page->IsCopyPending(CStreamConfig::CopyPTZ));
    EXPECT_EQ(Toast(), "Save successful.");

    // Two failing cameras are named once each; the page still addresses
    // the current camera's device.
    m_failing = { Name(m_cams[1]), Name(m_doorCam) };
    choose({ Name(m_cams[1]), Name(m_doorCam), Name(m_oddCam) });
    ui->m_pbtnPTZSave->click();
    EXPECT_EQ(m_decoder->copied, (std::vector<std::string>{ Name(m_cams[1]), Name(m_doorCam), Name(m_oddCam) }));
    EXPECT_EQ(m_decoder->copiedUsers[1], m_door->m_lUserID.load());
    EXPECT_EQ(Toast(), QString::fromStdString("PTZ configuration Save failed! Failed Camera:" + Name(m_cams[1]) + " "
                                              + Name(m_doorCam) + " "));
    EXPECT_EQ(m_page->UserID(), m_device->m_lUserID.load());

    // A pending choice belongs to the camera it was made for.
    choose({ Name(m_doorCam) });
    Choose(m_cams[1]);
    EXPECT_FALSE(m_page->IsCopyPending(CStreamConfig::CopyPTZ));
    EXPECT_TRUE(m_page->CopyChoice(CStreamConfig::CopyPTZ).empty());
}

TEST_F(StreamConfigPageTest, TheHostDeviceWindowAndTheRebootOffer)
{
    Open();
    Choose(m_cams[0]);
    QString title;
    AnswerNextModal<CDeviceConfig>([&](CDeviceConfig* window) {
        title = window->GetTitle();
        window->reject();
    });
    ui->m_pBtnDvrCfg->click();
    EXPECT_EQ(title, "Device Parameters");

    // A device that cannot be read: no window.
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDVRConfig", 7));
    // (A window shown here would hold the click until the test's time-out.)
    ui->m_pBtnDvrCfg->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Toast(), "Login failed!");
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDVRConfig", 0));

    // No reboot needed: nothing is asked.
    m_page->RebootDevice();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    struct Case {
        uint32_t error;
        const char* toast;
    };
    for (const Case& c : { Case { 1, "Reboot failed!" }, Case { 0, "Reboot successful." } }) {
        ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_RebootDVR", c.error));
        m_page->OnRefreshStreamConfig();
        AnswerNextModal<CWarningDlg>([](CWarningDlg* question) {
            question->findChild<QPushButton*>("m_pConfirmBtn")->click();
        });
        m_page->RebootDevice();
        EXPECT_EQ(Toast(), c.toast);
        m_page->RebootDevice();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

namespace {

// The preview's signals in the order they came.
struct PreviewSignals {
    explicit PreviewSignals(CStreamPreviewWnd* window)
    {
        QObject::connect(window, &CStreamPreviewWnd::SignalPreviewStopped, [this] { seen.push_back("stopped"); });
        QObject::connect(window, &CStreamPreviewWnd::SingalPreviewStarted, [this] { seen.push_back("started"); });
        QObject::connect(window, &CStreamPreviewWnd::SingalPreviewFailed, [this] { seen.push_back("failed"); });
    }
    bool Has(const char* what) const { return std::find(seen.begin(), seen.end(), what) != seen.end(); }
    std::vector<std::string> seen;
};

int Playing(const HStream& camera)
{
    return CorlinkSim_LiveHandleCount("dvr", int32_t(camera->m_hChannel->m_struChannel.ChannelNo));
}

}  // namespace

TEST_F(StreamConfigPageTest, ThePreviewMailboxStartsOnlyTheLatestCameraAndReportsFailuresOnTheGUIThread)
{
    CStreamPreviewWnd window(nullptr);
    window.show();
    PreviewSignals events(&window);
    // Two requests at once: the latest one stands. On a loaded machine the
    // worker may look at its mailbox between them and start the first one
    // too, which the second then replaces.
    window.StartPreview(m_cams[0]);
    window.StartPreview(m_cams[1]);
    ASSERT_TRUE(WaitForUi([&] {
        return events.Has("started") && window.Preview()->GetStream() == m_cams[1] && Playing(m_cams[1]) == 1;
    }, 20000));
    EXPECT_EQ(events.seen.back(), "started");
    EXPECT_FALSE(events.Has("failed"));
    EXPECT_EQ(Playing(m_cams[0]), 0);
    EXPECT_FALSE(window.updatesEnabled());

    // An off-line device whose login fails: its message, a blank window.
    m_door->Logout();
    ASSERT_TRUE(CorlinkSim_SetOnline("door", false));
    events.seen.clear();
    window.StartPreview(m_doorCam);
    ASSERT_TRUE(WaitForUi([&] { return events.Has("failed"); }));
    EXPECT_EQ(events.seen, std::vector<std::string>({ "stopped", "failed" }));
    EXPECT_TRUE(Toast().contains("logins failed.")) << Toast().toStdString();
    EXPECT_FALSE(window.IsPreviewing());
    EXPECT_TRUE(window.updatesEnabled());

    // A camera deleted before its start: the start fails quietly.
    events.seen.clear();
    HStream doomed = m_cams[1];
    window.StartPreview(doomed);
    m_lobby->Delete(doomed);
    doomed = HStream();
    m_cams[1] = HStream();
    ASSERT_TRUE(WaitForUi([&] { return events.Has("failed") || events.Has("started"); }));
    window.OnClose();
    EXPECT_FALSE(window.IsPreviewing());
}

TEST_F(StreamConfigPageTest, ThePageSwitchesItsPreviewWithTheCameraAndSizesItByTheVideoOutput)
{
    // The recorder's video output gives 240-line pictures.
    CORLINK_VIDEOOUT_V30 out {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1028, -1, &out, sizeof out));
    out.data[14 - 4] = 1;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1028, -1, &out, sizeof out));

    Open();
    CStreamPreviewWnd* window = m_page->GetSelectedPlayWnd();
    PreviewSignals events(window);
    bool boundWhenStopped = true;
    QObject::connect(window, &CStreamPreviewWnd::SignalPreviewStopped,
                     [&] { boundWhenStopped = !m_page->PTZPanel()->GetStream().Empty(); });
    ASSERT_TRUE(WaitForUi([&] { return window->IsPreviewing() && events.Has("started"); }));
    EXPECT_EQ(window->size(), QSize(352, 240));
    EXPECT_EQ(ui->m_pFrameView->height(), 240);
    EXPECT_EQ(window->MotionRows(), 15);
    EXPECT_EQ(m_page->PTZPanel()->GetStream(), m_cams[0]);

    events.seen.clear();
    Choose(m_cams[1]);
    ASSERT_TRUE(WaitForUi([&] { return events.Has("started"); }));
    EXPECT_EQ(events.seen, std::vector<std::string>({ "stopped", "started" }));
    EXPECT_FALSE(boundWhenStopped);
    EXPECT_EQ(m_page->PTZPanel()->GetStream(), m_cams[1]);

    // The Motion page draws the grid; pages without shapes ignore the mouse.
    ui->m_pcheckBox_Motion->setChecked(true);
    ClickPage(ui->btnMotion);
    EXPECT_EQ(window->DrawMode(), CStreamPreviewWnd::DrawMotion);
    EXPECT_TRUE(window->EditAllowed());
    EXPECT_TRUE(ui->m_pbtnWhole->isVisibleTo(m_page.get()));
    for (QToolButton* page : { ui->btnPicture, ui->btnQuality, ui->btnShedule, ui->btnVideoLoss, ui->btnPTZ,
                               ui->btnConnection }) {
        ClickPage(page);
        EXPECT_EQ(window->DrawMode(), CStreamPreviewWnd::DrawNothing) << page->objectName().toStdString();
        EXPECT_FALSE(window->EditAllowed());
        for (QWidget* tool : std::initializer_list<QWidget*>{ ui->m_pcomboBox_DrawMode, ui->m_pSlider_Sensitivity,
                                                              ui->m_pbtnWhole, ui->m_pbtnDelete, ui->m_pbtnDeleteAll })
            EXPECT_FALSE(tool->isVisibleTo(m_page.get())) << tool->objectName().toStdString();
    }

    // The engine stops the preview itself: the window paints again, at its
    // next look at the preview (every three seconds).
    window->Preview()->StopPreview();
    ASSERT_TRUE(WaitForUi([&] { return window->updatesEnabled(); }, 30000));

    // Stream lost and found: one message each.
    m_events.clear();
    window->OnUpdatePreviewState(Zelvio::CObservablePreview::STATE_STREAM_FAILED, Cam(1));
    EXPECT_TRUE(Toast().contains("Get stream failed, begin reconnect.")) << Toast().toStdString();
    window->OnUpdatePreviewState(Zelvio::CObservablePreview::STATE_STREAM_CONNECTED, Cam(1));
    EXPECT_EQ(Toast(), QString::fromStdString(Name(m_cams[1])) + " Reconnect successful.");
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), Toast()), 1);
}

namespace {

// The Quality page of the client on a camera whose compression record the
// test wrote: quality codes and bit rates of the main, sub and event parts.
class StreamQualityPageTest : public StreamConfigPageTest {
protected:
    // The client's own pages on a camera; before runs ahead of the choice.
    void OpenClientPages(const HStream& camera, const std::function<void()>& before = {})
    {
        m_page = std::make_unique<CStreamConfig>(nullptr, StreamConfigPages());
        m_page->resize(1005, 706);
        ui = m_page->Form();
        m_page->ShowInTab();
        QCoreApplication::processEvents();
        if (before)
            before();
        Choose(camera);
    }
    void OpenQuality(const HStream& camera)
    {
        OpenClientPages(camera);
        ClickPage(ui->btnQuality);
    }
    static int Channel(const HStream& camera) { return int(camera->m_hChannel->m_struChannel.ChannelNo); }
    static CORLINK_COMPRESSIONCFG_V30 Compression(const char* device, const HStream& camera)
    {
        CORLINK_COMPRESSIONCFG_V30 record {};
        EXPECT_TRUE(CorlinkSim_GetConfig(device, 1040, Channel(camera), &record, sizeof record));
        return record;
    }
    static void SetQualities(const char* device, const HStream& camera, int main, int sub, int event)
    {
        CORLINK_COMPRESSIONCFG_V30 record = Compression(device, camera);
        record.mainRecord.pictureQuality = uint8_t(main);
        record.network.pictureQuality = uint8_t(sub);
        record.eventRecord.pictureQuality = uint8_t(event);
        ASSERT_TRUE(CorlinkSim_SetConfig(device, 1040, Channel(camera), &record, sizeof record));
    }
    static std::vector<int> Qualities(const CORLINK_COMPRESSIONCFG_V30& record)
    {
        return { record.mainRecord.pictureQuality, record.network.pictureQuality, record.eventRecord.pictureQuality };
    }
    std::vector<unsigned> Ranks() const
    {
        return { ui->m_pRankBtnMain->GetRank(), ui->m_pRankBtnSub->GetRank(), ui->m_pRankBtnEvent->GetRank() };
    }
    bool Changed()
    {
        CStreamConfigPage& page = m_page->PageLogic(CStreamConfig::PageQuality);
        page.Capture();
        return page.Differs();
    }
    // Clicks Save and gives the text of the error box it raised, if any.
    QString SaveAndTakeError()
    {
        QString error;
        AnswerNextModal<CWarningDlg>([&error](CWarningDlg* box) {
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text().contains(QLatin1String("Failed Camera")))
                    error = label->text();
            box->findChild<QPushButton*>("m_pConfirmBtn")->click();
        });
        ui->m_pbtnQalitySave->click();
        QCoreApplication::processEvents();
        return error;
    }
    void ChooseCopies(std::set<std::string> ticked)
    {
        AnswerNextModal<StreamCfgCopy>([ticked](StreamCfgCopy* dialog) {
            auto* table = dialog->findChild<CTableView*>("m_ptableWidgetStream");
            for (int row = 0; row < table->GetRowCount(); ++row)
                table->SetCheckState(row, 0, ticked.count(table->GetText(row, 0).toStdString()) > 0);
            dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
        });
        ui->m_pbtnQalityCopy->click();
    }
};

}  // namespace

TEST_F(StreamQualityPageTest, DeviceQualityCodesShowAsRanksAndAnUntouchedPageSavesTheirCodes)
{
    struct Case {
        std::vector<int> device;
        std::vector<unsigned> ranks;
        std::vector<int> saved;
    };
    for (const Case& c : { Case { { 0, 2, 4 }, { 3, 2, 1 }, { 1, 3, 5 } },
                           Case { { 254, 1, 5 }, { 2, 3, 1 }, { 3, 1, 5 } } }) {
        SetQualities("dvr", m_cams[0], c.device[0], c.device[1], c.device[2]);
        OpenQuality(m_cams[0]);
        EXPECT_EQ(Ranks(), c.ranks);
        EXPECT_FALSE(Changed());
        ui->m_pbtnQalitySave->click();
        EXPECT_EQ(Toast(), "Save successful.");
        EXPECT_EQ(Qualities(Compression("dvr", m_cams[0])), c.saved);
        m_page.reset();
    }
    EXPECT_EQ(OperationLogs(), "600:Quality configuration,600:Quality configuration");

    // A changed rank is written as its own code.
    OpenQuality(m_cams[0]);
    ui->m_pRankBtnSub->SetRank(1);
    EXPECT_TRUE(Changed());
    ui->m_pbtnQalitySave->click();
    EXPECT_EQ(Compression("dvr", m_cams[0]).network.pictureQuality, 5);
    EXPECT_FALSE(Changed());
}

TEST_F(StreamQualityPageTest, FileSizePerDayFollowsTheBitRate)
{
    struct Case {
        int kbps;
        const char* text;
    };
    EXPECT_EQ(CStreamQualityPage::RecordSizeText(0), "0.0G");
    for (const Case& c : { Case { 4096, "42.2G" }, Case { 8, "0.1G" }, Case { 0, "0.0G" } }) {
        // A code with the top bit set carries the rate itself.
        CORLINK_COMPRESSIONCFG_V30 record = Compression("dvr", m_cams[0]);
        record.mainRecord.videoBitrate = c.kbps ? 0x80000000u | (uint32_t(c.kbps) << 10) : 0;
        ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1040, Channel(m_cams[0]), &record, sizeof record));
        OpenQuality(m_cams[0]);
        EXPECT_EQ(ui->m_label_Mainstream->text(), c.text) << c.kbps;
        m_page.reset();
    }
}

TEST_F(StreamQualityPageTest, ARefusedWriteKeepsTheUsersValuesAndTheCopyChoice)
{
    SetQualities("dvr", m_cams[0], 0, 0, 0);
    OpenQuality(m_cams[0]);
    ChooseCopies({ Name(m_doorCam) });
    ui->m_pRankBtnMain->SetRank(1);
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1041, 23));
    EXPECT_EQ(SaveAndTakeError(), QString::fromStdString("Save failed! Failed Camera:" + Name(m_cams[0]) + " "));
    EXPECT_EQ(ui->m_pRankBtnMain->GetRank(), 1u);
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(m_page->IsCopyPending(CStreamConfig::CopyQuality));
    EXPECT_EQ(Compression("dvr", m_cams[0]).mainRecord.pictureQuality, 0);
    EXPECT_EQ(OperationLogs(), "");

    // The device takes it again: the current camera and the copy are written.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1041, 0));
    ui->m_pbtnQalitySave->click();
    EXPECT_EQ(Toast(), "Save successful.");
    EXPECT_EQ(Compression("dvr", m_cams[0]).mainRecord.pictureQuality, 5);
    EXPECT_EQ(Compression("door", m_doorCam).mainRecord.pictureQuality, 5);
    EXPECT_FALSE(m_page->IsCopyPending(CStreamConfig::CopyQuality));
}

TEST_F(StreamQualityPageTest, ACopyToThreeNamesTheRefusedOneAndWritesAndLogsTheOthers)
{
    SetQualities("dvr", m_cams[0], 0, 0, 0);
    OpenQuality(m_cams[0]);
    ui->m_pRankBtnMain->SetRank(2);
    ChooseCopies({ Name(m_cams[1]), Name(m_doorCam), Name(m_oddCam) });
    ASSERT_TRUE(CorlinkSim_FailCommand("door", 1041, 23));
    EXPECT_EQ(SaveAndTakeError(), QString::fromStdString("Save failed! Failed Camera:" + Name(m_doorCam) + " "));
    EXPECT_EQ(Compression("dvr", m_cams[1]).mainRecord.pictureQuality, 3);
    EXPECT_EQ(Compression("odd", m_oddCam).mainRecord.pictureQuality, 3);
    EXPECT_EQ(OperationLogs(), "600:Quality configuration,600:Quality configuration,600:Quality configuration");
    EXPECT_FALSE(m_page->IsCopyPending(CStreamConfig::CopyQuality));
}

TEST_F(StreamQualityPageTest, ACapabilityListLeavesOutIndexMinusOneEntries)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument(
        "dvr", 8,
        "<AudioVideoCompressInfo><VideoCompressInfo><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber>"
        "<MainChannel><VideoResolutionList>"
        "<VideoResolutionEntry><Index>19</Index><Name>HD720P</Name></VideoResolutionEntry>"
        "<VideoResolutionEntry><Index>-1</Index><Name>VGA</Name></VideoResolutionEntry>"
        "<VideoResolutionEntry><Index>3</Index><Name>4CIF</Name></VideoResolutionEntry>"
        "</VideoResolutionList></MainChannel></ChannelEntry></ChannelList></VideoCompressInfo>"
        "</AudioVideoCompressInfo>"));
    OpenQuality(m_cams[0]);
    QComboBox* main = ui->m_pcomboBox_Mainstream;
    ASSERT_EQ(main->count(), 2);
    EXPECT_EQ(main->itemData(0).toInt(), 19);
    EXPECT_EQ(main->itemData(1).toInt(), 3);
    main->setCurrentIndex(1);
    ui->m_pbtnQalitySave->click();
    EXPECT_EQ(Compression("dvr", m_cams[0]).mainRecord.resolution, 3);
}

// Each stream's "Advanced" opens the compression dialog at the resolution
// chosen on the page; only a confirmed dialog changes what the page saves.
TEST_F(StreamQualityPageTest, TheAdvancedButtonsEditTheirStreamAtTheChosenResolution)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument(
        "dvr", 8,
        "<AudioVideoCompressInfo><VideoCompressInfo><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber>"
        "<MainChannel><VideoResolutionList><VideoResolutionEntry><Index>19</Index><Name>HD720P</Name>"
        "<VideoFrameRate><Range>0,14</Range></VideoFrameRate><VideoBitrate><Min>32</Min><Max>2048</Max></VideoBitrate>"
        "</VideoResolutionEntry></VideoResolutionList></MainChannel><SubChannelList><SubChannelEntry><index>1</index>"
        "<VideoResolutionList><VideoResolutionEntry><Index>1</Index><Name>CIF</Name></VideoResolutionEntry>"
        "<VideoResolutionEntry><Index>2</Index><Name>QCIF</Name><VideoFrameRate><Range>5,10</Range></VideoFrameRate>"
        "<VideoBitrate><Range>7,15</Range></VideoBitrate></VideoResolutionEntry></VideoResolutionList>"
        "</SubChannelEntry></SubChannelList></ChannelEntry></ChannelList></VideoCompressInfo>"
        "</AudioVideoCompressInfo>"));
    OpenQuality(m_cams[0]);
    ui->m_pcomboBox_Substream->setCurrentIndex(ui->m_pcomboBox_Substream->findData(2));
    const CORLINK_COMPRESSIONCFG_V30 before
        = static_cast<CStreamQualityPage&>(m_page->PageLogic(CStreamConfig::PageQuality)).EditedCompression();
    QStringList offered;
    QString title;
    AnswerNextModal<AdvancedResolutionCfg>([&](AdvancedResolutionCfg* dialog) {
        title = dialog->GetTitle();
        auto* bitrates = dialog->findChild<QComboBox*>("m_pcomboBox_MaxBitrate");
        for (int i = 0; i < bitrates->count(); ++i)
            offered << bitrates->itemText(i);
        bitrates->setCurrentIndex(1);
        dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
    });
    ui->m_pBtnAdvSubStreamCfg->click();
    EXPECT_EQ(title, QStringLiteral("Advanced Settings"));
    EXPECT_EQ(offered, (QStringList { "128Kbps", "512Kbps" }));
    const auto& page = static_cast<CStreamQualityPage&>(m_page->PageLogic(CStreamConfig::PageQuality));
    EXPECT_EQ(page.EditedCompression().network.resolution, 2);
    EXPECT_EQ(page.EditedCompression().network.videoBitrate, 15u);
    EXPECT_EQ(ui->m_label_Substream->text(), CStreamQualityPage::RecordSizeText(512));
    EXPECT_EQ(memcmp(&page.EditedCompression().mainRecord, &before.mainRecord, sizeof before.mainRecord), 0);

    AnswerNextModal<AdvancedResolutionCfg>([](AdvancedResolutionCfg* dialog) {
        dialog->findChild<QComboBox*>("m_pcomboBox_MaxBitrate")->setCurrentIndex(0);
        dialog->findChild<QPushButton*>("m_pCancelBtn")->click();
    });
    ui->m_pBtnAdvMainStreamCfg->click();
    EXPECT_EQ(memcmp(&page.EditedCompression().mainRecord, &before.mainRecord, sizeof before.mainRecord), 0);
    ui->m_pbtnQalitySave->click();
    EXPECT_EQ(Compression("dvr", m_cams[0]).network.videoBitrate, 15u);
}

// What the Advanced dialog changes decides the notice: the stream type of
// the main or the sub stream takes a reboot, the bit rate does not.
TEST_F(StreamQualityPageTest, AStreamTypeChangeInTheAdvancedDialogSavesWithTheRebootNotice)
{
    struct Case {
        CPushButton* Ui_CStreamConfigClass::*button;
        const char* combo;
        const char* toast;
    };
    const Case cases[] = {
        { &Ui_CStreamConfigClass::m_pBtnAdvMainStreamCfg, "m_pcomboBox_StreamType",
          "Save successful. The parameters will take effect after rebooting device." },
        { &Ui_CStreamConfigClass::m_pBtnAdvSubStreamCfg, "m_pcomboBox_StreamType",
          "Save successful. The parameters will take effect after rebooting device." },
        { &Ui_CStreamConfigClass::m_pBtnAdvMainStreamCfg, "m_pcomboBox_MaxBitrate", "Save successful." },
    };
    OpenQuality(m_cams[0]);
    for (const Case& entry : cases) {
        bool changed = false;
        AnswerNextModal<AdvancedResolutionCfg>([&](AdvancedResolutionCfg* dialog) {
            auto* combo = dialog->findChild<QComboBox*>(entry.combo);
            if (combo && combo->isEnabled() && combo->count() > 1) {
                combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
                changed = true;
            }
            dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
        });
        (ui->*(entry.button))->click();
        ASSERT_TRUE(changed) << entry.combo;
        ui->m_pbtnQalitySave->click();
        EXPECT_EQ(Toast(), entry.toast) << entry.combo;
        // Written, so the same notice twice is not a stale one.
        const CORLINK_COMPRESSIONCFG_V30 stored = Compression("dvr", m_cams[0]);
        const auto& page = static_cast<CStreamQualityPage&>(m_page->PageLogic(CStreamConfig::PageQuality));
        EXPECT_EQ(memcmp(&stored.mainRecord, &page.EditedCompression().mainRecord, sizeof stored.mainRecord), 0);
        EXPECT_EQ(memcmp(&stored.network, &page.EditedCompression().network, sizeof stored.network), 0);
    }
}

namespace {

// The Picture page of the client with the camera's live picture running.
class StreamPicturePageTest : public StreamQualityPageTest {
protected:
    void OpenPicture(const HStream& camera)
    {
        OpenClientPages(camera,
                        [this] { m_signals = std::make_unique<PreviewSignals>(m_page->GetSelectedPlayWnd()); });
        ClickPage(ui->btnPicture);
        ASSERT_TRUE(WaitForUi([this] { return m_signals->Has("started"); }));
    }
    std::vector<uint32_t> DeviceLevels(const HStream& camera) const
    {
        Zelvio::_tagPictureColor colour {};
        Zelvio::CStreamCfgBusiness().GetVideoPictureParameters(camera->m_hChannel->GetHostDeviceUserID(),
                                                               Channel(camera), &colour);
        return { colour.brightness, colour.contrast, colour.saturation, colour.hue };
    }
    std::vector<int> Sliders() const
    {
        return { ui->m_pSlider_Brightness->value(), ui->m_pSlider_Contrast->value(), ui->m_pSlider_Saturation->value(),
                 ui->m_pSlider_Hue->value() };
    }
    void TearDown() override
    {
        m_page.reset();
        m_signals.reset();
        StreamQualityPageTest::TearDown();
    }
    std::unique_ptr<PreviewSignals> m_signals;
    // A video input effect capability with sharpness, and so one value sent
    // at a time, and the effect record's brightness.
    static void MakeEffectDevice(uint32_t brightness)
    {
        ASSERT_TRUE(CorlinkSim_SetAbilityDocument(
            "dvr", 14,
            "<VideoPicAbility><channelNO>1</channelNO><VideoInputEffect><mode opt=\"standard,mode1\"/>"
            "<bright min=\"0\" max=\"255\"/><contrast min=\"0\" max=\"255\"/><saturation min=\"0\" max=\"255\"/>"
            "<hue min=\"0\" max=\"255\"/><sharpness min=\"0\" max=\"100\"/></VideoInputEffect></VideoPicAbility>"));
        // A model with picture modes, so that the effect record is read.
        CORLINK_DEVICECFG_V40 device {};
        ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1100, -1, &device, sizeof device));
        device.deviceType = 2004;
        ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1100, -1, &device, sizeof device));
        CORLINK_VIDEO_INPUT_EFFECT effect {};
        effect.size = sizeof effect;
        effect.brightness = brightness;
        ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1286, 1, &effect, sizeof effect));
    }
};

}  // namespace

TEST(StreamPictureLevels, LevelsAndDeviceValuesConvertByTheTable)
{
    struct Case {
        uint32_t value;
        int level;
    };
    for (const Case& c : { Case { 0, 1 }, Case { 24, 1 }, Case { 25, 2 }, Case { 100, 5 }, Case { 101, 5 },
                           Case { 254, 9 }, Case { 255, 10 }, Case { 256, 0 } })
        EXPECT_EQ(CStreamPicturePage::ValueToLevel(c.value), c.level) << c.value;
    EXPECT_EQ(CStreamPicturePage::LevelToValue(5), 100);
    EXPECT_EQ(CStreamPicturePage::LevelToValue(10), 255);
    EXPECT_EQ(CStreamPicturePage::LevelToValue(0), 0);
    EXPECT_EQ(CStreamPicturePage::LevelToValue(11), 0);
}

TEST_F(StreamPicturePageTest, AClassicDeviceTakesTheFourLevelsLiveAndDefaultSendsSixes)
{
    OpenPicture(m_cams[0]);
    EXPECT_EQ(Sliders(), (std::vector<int>{ 6, 6, 6, 6 }));
    ui->m_pSlider_Brightness->setValue(9);
    EXPECT_EQ(DeviceLevels(m_cams[0]), (std::vector<uint32_t>{ 9, 6, 6, 6 }));
    emit ui->m_pSlider_Brightness->SignalSliderChangedReleased(9);
    EXPECT_EQ(OperationLogs(), "600:Picture Settings: Brightness");

    ui->m_pSlider_Hue->setValue(2);
    ui->m_pbtnPictureDefault->click();
    EXPECT_EQ(DeviceLevels(m_cams[0]), (std::vector<uint32_t>{ 6, 6, 6, 6 }));
    EXPECT_EQ(Sliders(), (std::vector<int>{ 6, 6, 6, 6 }));

    // A refused write puts the slider back where it was last shown.
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_SetVideoEffect", 23));
    ui->m_pSlider_Contrast->setValue(3);
    EXPECT_EQ(ui->m_pSlider_Contrast->value(), 6);
    EXPECT_EQ(Toast(), "Set camera parameters failed. ");
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_SetVideoEffect", 0));

    // With the picture stopped nothing is sent and a release logs nothing.
    m_page->GetSelectedPlayWnd()->StopPreview();
    ASSERT_TRUE(WaitForUi([this] { return !m_page->GetSelectedPlayWnd()->IsPreviewing(); }));
    ui->m_pSlider_Saturation->setValue(8);
    emit ui->m_pSlider_Saturation->SignalSliderChangedReleased(8);
    EXPECT_EQ(DeviceLevels(m_cams[0])[2], 6u);
    EXPECT_EQ(OperationLogs(), "600:Picture Settings: Brightness");
}

TEST_F(StreamPicturePageTest, AnEffectDeviceShowsDeviceValuesAsLevelsAndSendsOneValueAtATime)
{
    MakeEffectDevice(101);
    OpenPicture(m_cams[0]);
    EXPECT_EQ(ui->m_pSlider_Brightness->value(), 5);
    EXPECT_FALSE(ui->m_pSlider_Sharpness->isHidden());
    EXPECT_TRUE(ui->m_pSlider_Noisa->isHidden());
    ui->m_pSlider_Brightness->setValue(8);
    EXPECT_EQ(DeviceLevels(m_cams[0])[0], 8u);

    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 6106, 23));
    ui->m_pSlider_Brightness->setValue(3);
    EXPECT_EQ(Toast(), "Set camera parameters failed. ");
    EXPECT_EQ(ui->m_pSlider_Brightness->value(), 3);
    EXPECT_EQ(DeviceLevels(m_cams[0])[0], 8u);
}

TEST_F(StreamPicturePageTest, APictureModeQueriesItsDefaultsOnceAndWritesTheMode)
{
    MakeEffectDevice(128);
    OpenPicture(m_cams[0]);
    CComboBox* modes = ui->m_pVideoEffectModeCmb;
    ASSERT_EQ(modes->count(), 2);
    CorlinkSim_ResetCallCounts();
    for (int round = 0; round < 2; ++round) {
        modes->setCurrentIndex(modes->findData(1));
        modes->setCurrentIndex(modes->findData(0));
    }
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_GetDeviceConfig"), 2u);  // once per mode
    modes->setCurrentIndex(modes->findData(1));
    // The mode's defaults as the device's answer holds them: sharpness at 16, noise reduction at 20.
    EXPECT_EQ(ui->m_pSlider_Sharpness->value(), 7);
    EXPECT_EQ(ui->m_pSlider_Noisa->value(), 4);
    CORLINK_VIDEO_INPUT_EFFECT effect {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1286, 1, &effect, sizeof effect));
    EXPECT_EQ(effect.mode, 1u);
    EXPECT_FALSE(ui->m_pBtnCCDParam->isHidden());
}

TEST_F(StreamPicturePageTest, AModelWithoutImageParametersHasNoAdvancedButton)
{
    CORLINK_DEVICECFG_V40 device {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1100, -1, &device, sizeof device));
    device.deviceType = 2301;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1100, -1, &device, sizeof device));
    OpenPicture(m_cams[0]);
    EXPECT_TRUE(ui->m_pBtnCCDParam->isHidden());
}

TEST_F(StreamQualityPageTest, ConnectionSettingsGoToTheCamerasClientRecordAndAZeroChannelCopyKeepsTheMainStream)
{
    auto stored = [this](const HStream& camera) {
        return ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT Protocol || ',' || StreamType FROM TInfo_Stream WHERE LSH = "
                                                      + std::to_string(camera->GetStreamData().LSH));
    };
    OpenQuality(m_cams[0]);
    ClickPage(ui->btnConnection);
    ui->m_pcomboBox_Connection_Protocal->setCurrentIndex(ui->m_pcomboBox_Connection_Protocal->findData(1));
    ui->m_pcomboBox_Connection_Stream->setCurrentIndex(ui->m_pcomboBox_Connection_Stream->findData(1));
    AnswerNextModal<StreamCfgCopy>([this](StreamCfgCopy* dialog) {
        auto* table = dialog->findChild<CTableView*>("m_ptableWidgetStream");
        for (int row = 0; row < table->GetRowCount(); ++row)
            table->SetCheckState(row, 0, table->GetText(row, 0).toStdString() == Name(m_zero)
                                             || table->GetText(row, 0).toStdString() == Name(m_doorCam));
        dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
    });
    ui->m_pbtnConnectionCopy->click();
    ui->m_pbtnConnectionSave->click();
    EXPECT_EQ(Toast(), "Save successful. It will take effect after reconnecting.");
    EXPECT_EQ(stored(m_cams[0]), "1,1");
    EXPECT_EQ(stored(m_doorCam), "1,1");
    EXPECT_EQ(stored(m_zero), "1,0");
    EXPECT_EQ(OperationLogs(), "609:Network Connection configuration,609:Network Connection configuration,"
                               "609:Network Connection configuration");

    // A stored protocol 2 shows no item, counts as changed and is kept by a save.
    m_page.reset();
    m_cams[1]->SetProtocolType(Zelvio::tagStreamData::ProtocolType(2));
    OpenQuality(m_cams[1]);
    ClickPage(ui->btnConnection);
    EXPECT_EQ(ui->m_pcomboBox_Connection_Protocal->currentIndex(), -1);
    ui->m_pbtnConnectionSave->click();
    EXPECT_EQ(stored(m_cams[1]).substr(0, 1), "2");
}

TEST_F(StreamQualityPageTest, ThePTZPageSavesItsAddressAndReadsAnUnknownProtocolAsZero)
{
    auto decoder = [](const HStream& camera) {
        CORLINK_DECODERCFG_V30 record {};
        EXPECT_TRUE(CorlinkSim_GetConfig("dvr", 1042, Channel(camera), &record, sizeof record));
        return record;
    };
    CORLINK_DECODERCFG_V30 record = decoder(m_cams[0]);
    record.protocol = 205;
    record.address = 9;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1042, Channel(m_cams[0]), &record, sizeof record));
    OpenQuality(m_cams[0]);
    ClickPage(ui->btnPTZ);
    EXPECT_EQ(ui->m_plineEdit_PTZ_Address->text(), "9");
    if (ui->m_pcomboBox_PTZ_Protocol->findData(0) >= 0) {
        EXPECT_EQ(ui->m_pcomboBox_PTZ_Protocol->currentData().toInt(), 0);
    }

    // An empty address is saved as 0, the protocol as 0.
    ui->m_plineEdit_PTZ_Address->clear();
    ui->m_pbtnPTZSave->click();
    EXPECT_EQ(Toast(), "Save successful.");
    const CORLINK_DECODERCFG_V30 written = decoder(m_cams[0]);
    EXPECT_EQ(written.address, 0u);
    EXPECT_EQ(written.protocol, 0u);
    EXPECT_EQ(OperationLogs(), "608:PTZ configuration");

    // "Test" opens the PTZ panel just right of the preview.
    ASSERT_TRUE(WaitForUi([this] { return m_page->GetSelectedPlayWnd()->IsPreviewing(); }));
    ui->m_pbtnPTZTest->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_page->PTZPanel()->isVisible());
    EXPECT_EQ(m_page->PTZPanel()->size(), QSize(205, 390));
    EXPECT_EQ(m_page->PTZPanel()->pos(), ui->m_pFrameView->mapToGlobal(QPoint(354, 0)));
}

TEST_F(StreamQualityPageTest, ACameraTypeWriteReportsItsProgressAndItsEndOnTheGUIThread)
{
    CORLINK_DEVICECFG_V40 device {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1100, -1, &device, sizeof device));
    device.deviceType = 205;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1100, -1, &device, sizeof device));
    for (bool fails : { false, true }) {
        ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_SetAccessCameraInfo", fails ? 23 : 0));
        OpenQuality(m_cams[0]);
        EXPECT_FALSE(ui->m_pcomboBox_InterfaceType->isHidden());
        ui->m_pcomboBox_InterfaceType->setCurrentIndex(ui->m_pcomboBox_InterfaceType->findData(fails ? 2 : 4));
        static std::vector<std::string> lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines.push_back(text.toStdString()); });
        ui->m_pbtnQalitySave->click();
        // The success saves the compression again, whose notice follows.
        const std::string end = fails ? "---OL--- SET_CAMERA_TYPE_FAIL" : "---OL--- SET_CAMERA_TYPE_SUCCESS";
        const bool ended = WaitForUi([&] { return std::find(lines.begin(), lines.end(), end) != lines.end(); });
        qInstallMessageHandler(previous);
        ASSERT_TRUE(ended) << fails;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "---OL--- SET_CAMERA_TYPE_PROCESSING"), lines.end());
        EXPECT_EQ(Toast(), fails ? "Set access camera info failed." : "Save successful.");
        CORLINK_ACCESS_CAMERA_INFO camera {};
        ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 6201, Channel(m_cams[0]), &camera, sizeof camera));
        EXPECT_EQ(camera.interfaceType, 4u);  // a failed write leaves it
        // A write left running ends with the page: no call reaches it after.
        ui->m_pbtnQalitySave->click();
        m_page.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(StreamQualityPageTest, AnAudioEncodingChangeOffersTheRebootAndOtherCameraTypeStatusesChangeNothing)
{
    const std::string document
        = "<AudioVideoCompressInfo version=\"2.0\"><AudioCompressInfo><VoiceTalk><ChannelList><ChannelEntry>"
          "<ChannelNumber>1</ChannelNumber><VoiceTalkEncodeType><Range>1,2</Range></VoiceTalkEncodeType></ChannelEntry>"
          "</ChannelList></VoiceTalk></AudioCompressInfo><VideoCompressInfo><ChannelList><ChannelEntry><ChannelNumber>1"
          "</ChannelNumber><MainChannel><VideoEncodeType><Range>1</Range></VideoEncodeType><VideoResolutionList>"
          "<VideoResolutionEntry><Index>19</Index><Name>720P</Name></VideoResolutionEntry></VideoResolutionList>"
          "</MainChannel></ChannelEntry></ChannelList></VideoCompressInfo></AudioVideoCompressInfo>";
    for (uint32_t ability : { 3u, 8u })
        ASSERT_TRUE(CorlinkSim_SetAbilityDocument("dvr", ability, document));
    OpenQuality(m_cams[0]);
    QComboBox* audio = ui->m_pcomboBox_AudioEncType;
    ASSERT_EQ(audio->count(), 2);
    audio->setCurrentIndex(audio->currentIndex() == 0 ? 1 : 0);
    ui->m_pbtnQalitySave->click();
    EXPECT_EQ(Toast(), "Save successful. The parameters will take effect after rebooting device.");

    ui->m_pRankBtnMain->SetRank(1);
    ui->m_pbtnQalitySave->click();
    EXPECT_EQ(Toast(), "Save successful.");
    for (long status : { 0L, 4L, 99L }) {
        emit m_page->SetAccessCameraInfo(status);
        QCoreApplication::processEvents();
        EXPECT_EQ(Toast(), "Save successful.") << status;
    }
}

TEST_F(StreamPicturePageTest, AdvancedOpensTheImageDialogOnlyWithTheCapabilityAndTheRecord)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument(
        "dvr", 9,
        "<CAMERAPARA version=\"2.0\"><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber><BrightnessLevel><Min>0"
        "</Min><Max>100</Max></BrightnessLevel></ChannelEntry></ChannelList></CAMERAPARA>"));
    OpenPicture(m_cams[0]);
    const QString name = QString::fromStdString(Name(m_cams[0]));
    // A refused record read: named, nothing opened.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1067, 10, 1));
    EXPECT_FALSE(OpensAModal([this] { ui->m_pBtnCCDParam->click(); }));
    EXPECT_EQ(m_events.back(), "Network anomalies, " + name + " fails to obtain capability values.");
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1067, 0, 1));

    // Readable: the dialog runs under its title and closes on its button.
    QString title;
    AnswerNextModal<CBaseDialog>([&title](CBaseDialog* wrapper) {
        title = wrapper->GetTitle();
        wrapper->findChild<CCDParam*>()->DialogCloseSlot();
    });
    ui->m_pBtnCCDParam->click();
    EXPECT_EQ(title, "CCD Parameters");

    // A model without image parameters at all: the button goes off.
    for (uint32_t ability : { 9u, 5u })
        ASSERT_TRUE(CorlinkSim_FailAbility("dvr", ability, 23));
    EXPECT_FALSE(OpensAModal([this] { ui->m_pBtnCCDParam->click(); }));
    EXPECT_FALSE(ui->m_pBtnCCDParam->isEnabled());
}

namespace {

// The Connection page in the client's font: its buttons and captions whole.
TEST_F(StreamConfigPageTest, TheConnectionPageShowsItsTextsWhole)
{
    Open();
    Choose(m_cams[0]);
    ClickPage(ui->btnConnection);
    ASSERT_EQ(m_page->CurrentPage(), CStreamConfig::PageConnection);
    m_page->show();
    ASSERT_TRUE(WaitForUi([&] { return m_page->isVisible(); }));
    QCoreApplication::processEvents();
    Keep(ZelvioTest::Grab(*m_page), QStringLiteral("cam-connection.png"));
    EXPECT_GE(ui->m_pBtnSMSMgt->width(), ui->m_pBtnSMSMgt->sizeHint().width());
}

}  // namespace
