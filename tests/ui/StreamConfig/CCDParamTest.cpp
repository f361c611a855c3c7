// The camera image dialog on the demo encoder: what its pages offer for a
// capability, what Save, Default and closing write, and the signals of the
// closing.
#include "DeviceConfig/SettingsDialogHarness.h"
#include "SimWorld.h"
#include "UiTestSupport.h"

#include "Dialog/CBaseDialog.h"
#include "Dialog/CWarningDlg.h"
#include "StreamConfig/CCDParam.h"
#include "Widget/CSlider.h"
#include "ui_CCDParam.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"

#include <corlink/CorlinkSim.h>

#include <QLineEdit>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <optional>

using namespace ZelvioTest;

namespace {

using Record = CORLINK_CAMERAPARAMCFG;

// The tests reach one device in two ways: by this name in the simulator's calls, and through the
// login in m_user in the calls the dialog makes.
constexpr const char* kEncoder = "encoder";

// Wraps capability elements into a document with a single channel entry. The body goes in as it
// stands, so it must be well-formed XML. With channel 2 and a dialog opened on channel 1, the
// document is valid but says nothing about the dialog's channel.
std::string Entry(const std::string& body, int channel = 1)
{
    return "<CAMERAPARA version=\"2.0\"><ChannelList><ChannelEntry><ChannelNumber>" + std::to_string(channel)
        + "</ChannelNumber>" + body + "</ChannelEntry></ChannelList></CAMERAPARA>";
}

// Selects by the item's data, not by row or text. If no item carries the value, findData gives -1
// and the list ends up with no selection, without a failure at this point.
void Choose(QComboBox* list, int data)
{
    list->setCurrentIndex(list->findData(data));
}

// The fixture keeps one dialog at a time on one login. Each Open replaces the dialog, so the
// reference it returned before and the old value of ui are no longer usable afterwards. The
// device's record and capability document live in the simulator and carry over from one Open to
// the next within a test.
class CCDParamTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The world comes first, because the login below is answered by the simulated device.
        m_world = std::make_unique<SimWorld>();
        m_presenter.emplace(&m_events);
        m_user = CORLINK_Login_V30("127.0.0.3", 8000, "admin", "Demo12345", nullptr);
        // A login gives a number from 0 upwards. A fatal failure here makes the test framework
        // skip the test body.
        ASSERT_GE(m_user, 0);
    }
    void TearDown() override
    {
        // A refusal tip is anchored to a widget of the dialog, so it goes before the dialog does.
        CToolTip::HideTipImmediately();
        // Tears down in the reverse order of use: the dialog while its login still exists, then
        // the login, the presenter and at last the world that answers the logout.
        m_dialog.reset();
        CORLINK_Logout_V30(m_user);
        m_presenter.reset();
        m_world.reset();
    }

    // The dialog on a channel of the encoder, as the camera page opens it:
    // the capability the device answers (a given entry in place of its own)
    // and its record, first changed on the device by edit.
    CCDParam& Open(const std::string& document = {}, const std::function<void(Record&)>& edit = {}, int channel = 1)
    {
        // An empty document leaves the simulator's current answer in place. That is the demo's own
        // capability, or the one set by an earlier Open of the same test.
        if (!document.empty()) {
            EXPECT_TRUE(CorlinkSim_SetAbilityDocument(kEncoder, 9, document));
        }
        if (edit) {
            // Starts from what the device holds, so edit needs to name just the fields the test
            // depends on. Everything else keeps its value, including what an earlier Open or save
            // of the same test left there.
            Record record = Stored(channel);
            edit(record);
            EXPECT_TRUE(CorlinkSim_SetConfig(kEncoder, 1067, channel, &record, sizeof record));
        }
        Zelvio::CameraPara capability;
        uint32_t error = 0;
        Zelvio::CCapabilityApp::GetCameraParam(capability, error, m_user, { channel });
        // Valid means that the capability was obtained, not that it describes the channel: the
        // test that offers only channel 2 passes this check too.
        EXPECT_TRUE(capability.valid) << error;
        Record record {};
        EXPECT_EQ(Zelvio::CStreamCfgBusiness().GetCCDParameters(m_user, channel, &record), 0);
        // The new dialog is built before the assignment destroys the old one. The old one goes
        // without DialogCloseSlot, so unsaved changes in it raise no question.
        m_dialog = std::make_unique<CCDParam>();
        // The signals are connected before SetParams, so one sent while the pages are being filled
        // would be recorded as well.
        for (const auto& signal : { std::make_pair(&CCDParam::RefreshStreamConfig, "RefreshStreamConfig"),
                                    std::make_pair(&CCDParam::LOPChangeReboot, "LOPChangeReboot"),
                                    std::make_pair(&CCDParam::LCChangeReboot, "LCChangeReboot"),
                                    std::make_pair(&CCDParam::IsNedReboot, "IsNedReboot") }) {
            const char* name = signal.second;
            // The name is captured by value because the loop variable is gone when the signal
            // arrives; it points to a string literal, which stays. m_signals is not cleared here,
            // so a test that opens twice clears it itself.
            QObject::connect(m_dialog.get(), signal.first, [this, name] { m_signals.push_back(name); });
        }
        // A result of 1 means the dialog took the parameters. The device name given here is the
        // one that the message of a failed fetch repeats.
        EXPECT_EQ(m_dialog->SetParams(m_user, unsigned(channel), "Warehouse encoder", capability, record), 1);
        ui = m_dialog->Form();
        // Cleared last, so that the capability fetch and the record edit made by Open itself do
        // not count in Writes and Fetches.
        CorlinkSim_ClearCallLog();
        return *m_dialog;
    }
    // Reads the record from the simulator and not from the dialog, so an expectation on it shows
    // what really reached the device. Being static, it can be called from the check lambdas of the
    // case tables, which do not capture the fixture.
    static Record Stored(int channel = 1)
    {
        Record record {};
        EXPECT_TRUE(CorlinkSim_GetConfig(kEncoder, 1067, channel, &record, sizeof record));
        return record;
    }
    // Counts log entries by function name when one is given, and by command number otherwise. With
    // a name the command is ignored, which is why Fetches passes 0.
    static int Calls(uint32_t command, const char* function = nullptr)
    {
        int count = 0;
        for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
            count += (function ? call.function == function : call.command == command) ? 1 : 0;
        return count;
    }
    // Counts attempts, not successes: a write that the device refuses is in the log too, so one
    // refused save and one good one give 2.
    static int Writes() { return Calls(1068); }
    static int Fetches() { return Calls(0, "CORLINK_GetDeviceAbility"); }
    // Closes with the title bar's button, answering a question OK or Cancel;
    // whether one came.
    bool Close(bool ok = false)
    {
        // DialogCloseSlot does not return while its question is open, so the answer has to come
        // from the question's own event loop. The timer looks for the question every 5 ms there
        // and clicks. Without a question the slot returns before the timer is ever served, and the
        // result stays false.
        bool asked = false;
        QTimer answering;
        answering.setInterval(5);
        QObject::connect(&answering, &QTimer::timeout, [&asked, ok] {
            if (auto* question = qobject_cast<CWarningDlg*>(QApplication::activeModalWidget())) {
                asked = true;
                // The buttons are found by object name, so renaming them in the warning dialog
                // breaks every test that answers a question.
                question->findChild<QPushButton*>(ok ? "m_pConfirmBtn" : "m_pCancelBtn")->click();
            }
        });
        answering.start();
        m_dialog->DialogCloseSlot();
        return asked;
    }

    // Declared first and therefore destroyed last, should a member outlive TearDown.
    std::unique_ptr<SimWorld> m_world;
    // The texts the presenter reports. Declared before m_presenter, which holds a pointer to it.
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    int m_user = -1;
    std::unique_ptr<CCDParam> m_dialog;
    // Borrowed from m_dialog and set by Open; it is valid just as long as that dialog.
    Ui_CCDParamClass* ui = nullptr;
    // Names of the dialog's signals in the order they were sent, collected across dialogs until a
    // test clears them.
    std::vector<std::string> m_signals;
};

}  // namespace

TEST_F(CCDParamTest, ASaveWritesOnlyAChangeAndAPowerLineChangeRefreshesAndOffersARebootAtClosing)
{
    Open();
    EXPECT_FALSE(ui->m_pListWidget->item(0)->isHidden());
    EXPECT_EQ(ui->m_pSliderBrightness->value(), Stored().brightnessLevel);
    m_dialog->OnSave();
    // The two success texts differ in their last character. The exclamation mark belongs to a save
    // that found nothing to write, the full stop to one that wrote.
    EXPECT_EQ(Toast(), "Save successful!");
    EXPECT_EQ(Writes(), 0);
    EXPECT_EQ(Fetches(), 0);

    Choose(ui->m_pComboBoxPowerLineFrequency, 1);
    m_dialog->OnSave();
    EXPECT_EQ(Toast(), "Save successful.");
    EXPECT_EQ(Writes(), 1);
    // A save that wrote asks for the capability again, since the new power line frequency can
    // change what the pages offer. The save without a change above made no such call.
    EXPECT_EQ(Fetches(), 1);
    EXPECT_EQ(Stored().powerLineFrequencyMode, 1);
    // Filled again from the new capability, on the row that was current.
    EXPECT_EQ(ui->m_pComboBoxPowerLineFrequency->currentText(), "60HZ");
    // The save took the change over, so nothing is pending and closing asks no question.
    EXPECT_FALSE(Close());
    EXPECT_EQ(m_signals, (std::vector<std::string> { "RefreshStreamConfig", "IsNedReboot" }));
}

TEST_F(CCDParamTest, ClosingWithCancelWritesNothingAndSignalsOnlyWhatASaveMovedFromTheOpeningValues)
{
    // Local output changed, closed, Cancel.
    Open();
    // This counts as a change only because the demo opens with a local output other than 0.
    Choose(ui->m_pComboBoxLocalOutput, 0);
    EXPECT_TRUE(Close(false));
    EXPECT_EQ(Writes(), 0);
    EXPECT_TRUE(m_signals.empty());

    // Saved, set back without saving, closed with Cancel: the device no
    // longer holds what the dialog opened with.
    m_signals.clear();
    // The cancelled closing wrote nothing, so this dialog opens with the same local output as the
    // first one.
    Open();
    const int opening = Stored().localOutput;
    Choose(ui->m_pComboBoxLocalOutput, 0);
    m_dialog->OnSave();
    // After the save the device holds 0 while the list shows the opening value again. That is a
    // pending change, so closing asks. Cancel drops it and the device stays at 0, which differs
    // from the opening value, and this difference is what raises the two signals.
    Choose(ui->m_pComboBoxLocalOutput, opening);
    EXPECT_TRUE(Close(false));
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Stored().localOutput, 0);
    EXPECT_EQ(m_signals, (std::vector<std::string> { "LOPChangeReboot", "IsNedReboot" }));

    // Changed and closed with OK: written at closing.
    m_signals.clear();
    // The device now holds local output 0, so 0 is this dialog's opening value and the save before
    // it no longer counts as a move.
    Open();
    ui->m_pSliderHue->setValue(71);
    EXPECT_TRUE(Close(true));
    EXPECT_EQ(Toast(), "Save successful.");
    EXPECT_EQ(Stored().hueLevel, 71);
    // The hue was written, but a changed hue calls for no refresh and no reboot.
    EXPECT_TRUE(m_signals.empty());
}

TEST_F(CCDParamTest, DefaultWritesWhatMovedToItsTargetAndAlwaysAnOfferedSharpness)
{
    // Brightness states its default of 50. Contrast states none, and its target is 50 for the
    // range 0 to 100 as well, as the first case below shows.
    const std::string levels = "<BrightnessLevel><Min>0</Min><Max>100</Max><Default>50</Default></BrightnessLevel>"
                               "<ContrastLevel><Min>0</Min><Max>100</Max></ContrastLevel>";
    const auto atTargets = [](Record& record) {
        record.brightnessLevel = 50;
        record.contrastLevel = 50;
    };
    Open(Entry(levels), atTargets);
    m_dialog->OnBtnDefault();
    // Both levels stand at their targets and no sharpness is offered, so Default has nothing to
    // send and does not report itself as done.
    EXPECT_EQ(Writes(), 0);
    EXPECT_NE(Toast(), "Default.");

    // The sharpness already stands at its default of 30, so no value moves. The single write
    // expected below comes just from sharpness being offered.
    Open(Entry(levels + "<SharpnessLevel><Min>0</Min><Max>100</Max><Default>30</Default></SharpnessLevel>"),
         [&atTargets](Record& record) {
             atTargets(record);
             record.sharpnessLevel = 30;
             record.hueLevel = 9;  // not offered: sent as read
         });
    m_dialog->OnBtnDefault();
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(Toast(), "Default.");
    EXPECT_EQ(Stored().sharpnessLevel, 30);
    EXPECT_EQ(Stored().hueLevel, 9);

    // Brightness away from its target: reset, shown and written.
    Open(Entry(levels), [](Record& record) { record.brightnessLevel = 90; });
    // The contrast is still 50 from the earlier cases, so brightness, going from 90 to 50, is the
    // one level that moves.
    m_dialog->OnBtnDefault();
    EXPECT_EQ(ui->m_pSliderBrightness->value(), 50);
    EXPECT_EQ(Stored().brightnessLevel, 50);
}

TEST_F(CCDParamTest, AFetchFailingAfterASaveNamesTheCameraAndKeepsThePages)
{
    Open();
    const int items = ui->m_pComboBoxPowerLineFrequency->count();
    // Made to fail after Open, because Open fetches the capability itself and expects that to
    // work. The code 23 comes back at the end of the message.
    ASSERT_TRUE(CorlinkSim_FailAbility(kEncoder, 9, 23));
    ASSERT_TRUE(CorlinkSim_FailAbility(kEncoder, 5, 23));
    ui->m_pSliderBrightness->setValue(64);
    m_dialog->OnSave();
    // The write precedes the fetch, so the device keeps the new value although the fetch after it
    // failed.
    EXPECT_EQ(Stored().brightnessLevel, 64);
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), " Network anomalies, Warehouse encoder fails to obtain capability set. Error code: 23.");
    EXPECT_EQ(ui->m_pComboBoxPowerLineFrequency->count(), items);
    // For a child widget isHidden reports its own flag, so it can be asked although the dialog was
    // never shown; isVisible would be false for every control here.
    EXPECT_FALSE(ui->m_pSliderBrightness->isHidden());
}

TEST_F(CCDParamTest, APatternedRecordKeepsEveryByteThatNoPageNames)
{
    const Record pattern = PatternedRecord<Record>();
    Open({}, [&pattern](Record& record) {
        // The size is kept as the device reported it, because the pattern would otherwise replace
        // it with a meaningless number.
        const uint32_t size = record.size;
        record = pattern;
        record.size = size;
    });
    // One real change is needed, since a save without one writes nothing and there would be no
    // record to compare.
    ui->m_pSliderContrast->setValue(12);
    m_dialog->OnSave();
    ASSERT_EQ(Writes(), 1);
    Record expected = pattern;
    expected.size = Stored().size;
    // Byte offsets in the record that the pages of the demo's capability may change. Both ends of
    // a pair belong to it, so { 12, 12 } is one byte. A byte outside the pairs must come back as
    // the pattern had it. A page that edits a new field needs its offsets added here.
    const std::vector<std::pair<size_t, size_t>> named {
        { 4, 8 }, { 12, 12 }, { 20, 22 }, { 29, 29 }, { 32, 35 }, { 44, 45 }, { 52, 55 }, { 72, 72 }, { 76, 78 },
        { 84, 85 }, { 108, 111 }, { 116, 120 }, { 122, 123 }, { 125, 125 }, { 151, 151 },
    };
    EXPECT_TRUE(ChangedOnlyWithin(expected, Stored(), named));
    EXPECT_EQ(Stored().contrastLevel, 12);
    // Never offered.
    EXPECT_EQ(Stored().exposureMode, 0xA5);
    EXPECT_EQ(Stored().coderOutputMode, 0xA5);
}

TEST_F(CCDParamTest, ThePagesOfferWhatTheCapabilitySaysAndWriteBackOnlyWhatTheyMayChange)
{
    // The presets 4, 5 and 6 stand for 40000, 20000 and 10000 us, and the typed range adds the
    // item "Customize". A stored time beyond that range is shown as its upper end, so 500000
    // appears as 40000.
    const std::string exposure = "<Exposure><ExposureSet><Range>4,5,6</Range></ExposureSet>"
                                 "<exposureUSERSET><Min>1</Min><Max>40000</Max></exposureUSERSET></Exposure>";
    const std::string wdr = "<WDR><WDREnabled><Range>0,1,2</Range></WDREnabled><WDRLevel1><Min>0</Min><Max>100</Max>"
                            "</WDRLevel1><WDRLevel2><Min>0</Min><Max>100</Max></WDRLevel2><WDRContrastLevel><Min>0"
                            "</Min><Max>100</Max></WDRContrastLevel></WDR>";
    const std::string backLight = "<Backlight><BacklightMode><Range>0,1,2,3,4,5</Range></BacklightMode>"
                                  "<BacklightLevel><Min>0</Min><Max>100</Max></BacklightLevel></Backlight>";
    // Leaves the list of values open, because their number decides the control: three values give
    // a combo box, four give a slider.
    const auto dayToNight = [](const char* values) {
        return std::string("<DayNightFilter><DayNightFilterType><Range>0,1,2</Range></DayNightFilterType>"
                           "<SwitchSchedule><DayToNightFilterLevel><Range>")
            + values + "</Range></DayToNightFilterLevel></SwitchSchedule></DayNightFilter>";
    };
    // One row per case: the capability elements, the change made to the device's record before
    // opening, and the checks. The ui parameter of a check hides the fixture's member of that
    // name.
    const struct {
        const char* what;
        std::string entry;
        std::function<void(Record&)> edit;
        std::function<void(CCDParam&, Ui_CCDParamClass&)> check;
    } cases[] = {
        { "a sharpness value list", "<SharpnessLevel><Range>0,1,2,5</Range></SharpnessLevel>",
          [](Record& r) { r.sharpnessLevel = 5; },
          [](CCDParam&, Ui_CCDParamClass& ui) {
              EXPECT_TRUE(ui.m_pSliderSharpness->isHidden());
              // The values 0, 1, 2 and 5 give these four texts: the first two are words, and from
              // 2 on the text is the value less one, so the stored 5 reads "4".
              EXPECT_EQ(Texts(ui.m_pcomboBoxSharpness), QStringList({ "Auto", "Manual", "1", "4" }));
              EXPECT_EQ(ui.m_pcomboBoxSharpness->currentText(), "4");
          } },
        { "a custom exposure time, then a preset", exposure,
          [](Record& r) {
              // 33333 matches none of the three presets, so the dialog opens on "Customize" with
              // the time in the edit field. The power line mode is set as well, because the preset
              // texts depend on it: the first preset reads 1/25 here and 1/30 at 60 Hz.
              r.exposureTime = 33333;
              r.powerLineFrequencyMode = 0;
          },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_EQ(ui.m_pComboBoxExposureTime->currentText(), "Customize");
              EXPECT_FALSE(ui.m_pLineEditExposureTime->isHidden());
              EXPECT_FALSE(ui.m_pLabelExposureTimeUs->isHidden());
              EXPECT_EQ(ui.m_pLineEditExposureTime->text(), "33333");
              ui.m_pComboBoxExposureTime->setCurrentIndex(ui.m_pComboBoxExposureTime->findText("1/25(40000us)"));
              EXPECT_TRUE(ui.m_pLineEditExposureTime->isHidden());
              dialog.OnSave();
              // The preset's own time is written, not the 33333 that was in the edit field.
              EXPECT_EQ(Stored().exposureTime, 40000u);
          } },
        { "an exposure time beyond the typed range", exposure, [](Record& r) { r.exposureTime = 500000; },
          [](CCDParam&, Ui_CCDParamClass& ui) { EXPECT_EQ(ui.m_pLineEditExposureTime->text(), "40000"); } },
        { "exposure texts at 60 Hz", exposure, [](Record& r) { r.powerLineFrequencyMode = 1; },
          [](CCDParam&, Ui_CCDParamClass& ui) {
              // The fractions follow the mains frequency while the times in brackets stay those of
              // the presets.
              EXPECT_EQ(Texts(ui.m_pComboBoxExposureTime),
                        QStringList({ "1/30(40000us)", "1/60(20000us)", "1/120(10000us)", "Customize" }));
          } },
        { "manual iris", "<IrisMode><Range>0,1</Range></IrisMode><AutoApertureLevel><Min>0</Min><Max>100</Max>"
                         "</AutoApertureLevel>",
          [](Record& r) {
              r.irisMode = 1;
              r.autoApertureLevel = 33;
          },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_FALSE(ui.m_pSliderAutoApertureLevel->isEnabled());
              // A disabled slider still takes a value from code. The save has to leave its 80 out
              // because the control is disabled, and so the record keeps 33.
              ui.m_pSliderAutoApertureLevel->setValue(80);
              dialog.OnSave();
              // Looks at the dialog's own record, since with nothing to change the save may not
              // write at all.
              EXPECT_EQ(dialog.Edited().autoApertureLevel, 33);
          } },
        { "WDR off keeps its levels", wdr,
          [](Record& r) {
              r.wdrMode = 0;
              r.wdrLevel1 = 11;
              r.wdrLevel2 = 22;
              r.wdrContrastLevel = 33;
          },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_FALSE(ui.m_pSliderWDRLevel2->isEnabled());
              // All three sliders are moved while WDR is off. The record must come out with the
              // levels it was read with, or switching WDR on later would bring up values the user
              // never confirmed.
              ui.m_pSliderWDRLevel1->setValue(90);
              ui.m_pSliderWDRLevel2->setValue(90);
              ui.m_pSliderWDRContrast->setValue(90);
              dialog.OnSave();
              const Record& edited = dialog.Edited();
              EXPECT_EQ(std::vector<int>({ edited.wdrLevel1, edited.wdrLevel2, edited.wdrContrastLevel }),
                        std::vector<int>({ 11, 22, 33 }));
          } },
        { "WDR and back light exclude each other", wdr + backLight,
          [](Record& r) {
              r.wdrMode = 0;
              r.backlightMode = 3;
          },
          [](CCDParam&, Ui_CCDParamClass& ui) {
              EXPECT_EQ(ui.m_pComboBoxBackLightMode->currentText(), "Left");
              // Switching WDR on moves the back light from "Left" to "Disable" and locks it. The
              // WDR list itself stays enabled, otherwise there would be no way back. After WDR is
              // off again, the check covers the unlocking alone, not which back light mode is then
              // current.
              Choose(ui.m_pComboBoxWDRMode, 1);
              EXPECT_EQ(ui.m_pComboBoxBackLightMode->currentText(), "Disable");
              EXPECT_FALSE(ui.m_pComboBoxBackLightMode->isEnabled());
              EXPECT_TRUE(ui.m_pComboBoxWDRMode->isEnabled());
              Choose(ui.m_pComboBoxWDRMode, 0);
              EXPECT_TRUE(ui.m_pComboBoxBackLightMode->isEnabled());
          } },
        { "three day-to-night values", dayToNight("0,1,2"), [](Record& r) { r.dayToNightFilterLevel = 2; },
          [](CCDParam&, Ui_CCDParamClass& ui) {
              EXPECT_TRUE(ui.m_pSliderDayToNight->isHidden());
              EXPECT_EQ(ui.m_pComboBoxDayToNight->currentText(), "High");
          } },
        { "four day-to-night values", dayToNight("1,3,5,7"), [](Record& r) { r.dayToNightFilterLevel = 5; },
          [](CCDParam&, Ui_CCDParamClass& ui) {
              // Four values do not fit the three words of the combo box. The slider takes its ends
              // from the list, so 1,3,5,7 gives 1 to 7, and the stored 5 is its position.
              EXPECT_TRUE(ui.m_pComboBoxDayToNight->isHidden());
              EXPECT_FALSE(ui.m_pSliderDayToNight->isHidden());
              EXPECT_FALSE(ui.m_pSliderDayToNight->isEnabled());
              EXPECT_EQ(std::vector<int>({ ui.m_pSliderDayToNight->minimum(), ui.m_pSliderDayToNight->maximum(),
                                           ui.m_pSliderDayToNight->value() }),
                        std::vector<int>({ 1, 7, 5 }));
          } },
        { "gamma off keeps its level until switched on",
          "<GammaCorrection><GammaCorrectionEnabled><Range>0,1</Range></GammaCorrectionEnabled>"
          "<GammaCorrectionLevel><Min>0</Min><Max>100</Max></GammaCorrectionLevel></GammaCorrection>",
          [](Record& r) {
              r.gammaCorrectionEnabled = 0;
              r.gammaCorrectionLevel = 40;
          },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_FALSE(ui.m_pListWidget->item(5)->isHidden());
              EXPECT_EQ(Texts(ui.m_pComboBoxGammaCorrection), QStringList({ "Disable", "Enable" }));
              EXPECT_FALSE(ui.m_pSliderGammaCorrectionLevel->isEnabled());
              EXPECT_FALSE(ui.m_pLabelGammaCorrectionLevel->isEnabled());
              // The 90 set while gamma is off is not saved, so the device keeps 40. Once gamma is
              // enabled the slider counts, and the 70 goes out together with the switch.
              ui.m_pSliderGammaCorrectionLevel->setValue(90);
              dialog.OnSave();
              EXPECT_EQ(Stored().gammaCorrectionLevel, 40);
              Choose(ui.m_pComboBoxGammaCorrection, 1);
              EXPECT_TRUE(ui.m_pSliderGammaCorrectionLevel->isEnabled());
              ui.m_pSliderGammaCorrectionLevel->setValue(70);
              dialog.OnSave();
              EXPECT_EQ(std::vector<int>({ Stored().gammaCorrectionEnabled, Stored().gammaCorrectionLevel }),
                        std::vector<int>({ 1, 70 }));
              Choose(ui.m_pComboBoxGammaCorrection, 0);
              EXPECT_FALSE(ui.m_pSliderGammaCorrectionLevel->isEnabled());
          } },
        { "gamma without a level range", "<GammaCorrection><GammaCorrectionEnabled><Range>0,1</Range>"
                                         "</GammaCorrectionEnabled></GammaCorrection>",
          [](Record& r) { r.gammaCorrectionEnabled = 1; },
          [](CCDParam&, Ui_CCDParamClass& ui) {
              // The page stays available for the switch alone; the level's label and slider are
              // hidden instead.
              EXPECT_FALSE(ui.m_pListWidget->item(5)->isHidden());
              EXPECT_EQ(ui.m_pComboBoxGammaCorrection->currentText(), "Enable");
              EXPECT_TRUE(ui.m_pSliderGammaCorrectionLevel->isHidden());
              EXPECT_TRUE(ui.m_pLabelGammaCorrectionLevel->isHidden());
          } },
        { "noise reduction's normal level as a list, then expert mode",
          "<DigitalNoiseReduction><DigitalNoiseReductionEnable><Range>0,1,2</Range></DigitalNoiseReductionEnable>"
          "<DigitalNoiseReductionLevel><Range>0,1,2</Range></DigitalNoiseReductionLevel>"
          "<DigitalNoiseSpectralLevel><Min>0</Min><Max>100</Max></DigitalNoiseSpectralLevel>"
          "<DigitalNoiseTemporalLevel><Min>0</Min><Max>100</Max></DigitalNoiseTemporalLevel></DigitalNoiseReduction>",
          [](Record& r) {
              r.noiseReductionMode = 1;
              r.noiseReductionLevel = 2;
              r.noiseReductionSpatialLevel = 10;
              r.noiseReductionTemporalLevel = 20;
          },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_FALSE(ui.m_pListWidget->item(6)->isHidden());
              EXPECT_EQ(Texts(ui.m_pComboBoxDNRMode), QStringList({ "Disable", "Normal Mode", "Expert Mode" }));
              EXPECT_EQ(Texts(ui.m_pComboBoxDNRLevel), QStringList({ "Low", "Middle", "High" }));
              EXPECT_EQ(ui.m_pComboBoxDNRLevel->currentText(), "High");
              // A level given as a list uses the combo box and hides the slider; the next noise
              // reduction case, with a range, shows the reverse.
              EXPECT_TRUE(ui.m_pSliderDNRLevel->isHidden());
              EXPECT_TRUE(ui.m_pComboBoxDNRLevel->isEnabled());
              EXPECT_FALSE(ui.m_pSliderDNRSpeciralLevel->isEnabled());
              EXPECT_FALSE(ui.m_pSliderDNRTemporalLevel->isEnabled());
              // The level chosen before the switch to expert mode is not sent.
              Choose(ui.m_pComboBoxDNRLevel, 0);
              Choose(ui.m_pComboBoxDNRMode, 2);
              EXPECT_FALSE(ui.m_pComboBoxDNRLevel->isEnabled());
              EXPECT_FALSE(ui.m_pLabelDNRLevel_1->isEnabled());
              EXPECT_TRUE(ui.m_pSliderDNRSpeciralLevel->isEnabled());
              EXPECT_TRUE(ui.m_pSliderDNRTemporalLevel->isEnabled());
              ui.m_pSliderDNRSpeciralLevel->setValue(55);
              ui.m_pSliderDNRTemporalLevel->setValue(66);
              dialog.OnSave();
              const Record stored = Stored();
              // The second value is the stored 2, although the list shows "Low" with data 0. In
              // expert mode the normal level is sent as it was read, and the two expert levels
              // come from their sliders.
              EXPECT_EQ(std::vector<int>({ stored.noiseReductionMode, stored.noiseReductionLevel,
                                           stored.noiseReductionSpatialLevel, stored.noiseReductionTemporalLevel }),
                        std::vector<int>({ 2, 2, 55, 66 }));
          } },
        { "noise reduction off with a level range keeps every level",
          "<DigitalNoiseReduction><DigitalNoiseReductionEnable><Range>0,1,2</Range></DigitalNoiseReductionEnable>"
          "<DigitalNoiseReductionLevel><Min>0</Min><Max>100</Max></DigitalNoiseReductionLevel>"
          "<DigitalNoiseSpectralLevel><Min>0</Min><Max>100</Max></DigitalNoiseSpectralLevel></DigitalNoiseReduction>",
          [](Record& r) {
              r.noiseReductionMode = 0;
              r.noiseReductionLevel = 30;
              r.noiseReductionSpatialLevel = 10;
          },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_FALSE(ui.m_pSliderDNRLevel->isHidden());
              EXPECT_TRUE(ui.m_pComboBoxDNRLevel->isHidden());
              EXPECT_TRUE(ui.m_pSliderDNRTemporalLevel->isHidden());
              EXPECT_EQ(ui.m_pSliderDNRLevel->value(), 30);
              EXPECT_FALSE(ui.m_pSliderDNRLevel->isEnabled());
              EXPECT_FALSE(ui.m_pSliderDNRSpeciralLevel->isEnabled());
              // Both sliders are disabled at this point, so the save below must leave the 30 and
              // the 10 alone.
              ui.m_pSliderDNRLevel->setValue(80);
              ui.m_pSliderDNRSpeciralLevel->setValue(80);
              dialog.OnSave();
              EXPECT_EQ(std::vector<int>({ Stored().noiseReductionLevel, Stored().noiseReductionSpatialLevel }),
                        std::vector<int>({ 30, 10 }));
              // Normal mode sends the slider's level.
              Choose(ui.m_pComboBoxDNRMode, 1);
              EXPECT_TRUE(ui.m_pSliderDNRLevel->isEnabled());
              EXPECT_FALSE(ui.m_pSliderDNRSpeciralLevel->isEnabled());
              // The slider still shows the 80 set while it was disabled, because the save did not
              // reset the controls. Normal mode now makes that 80 count, while the spatial level
              // belongs to expert mode and stays 10.
              dialog.OnSave();
              EXPECT_EQ(std::vector<int>({ Stored().noiseReductionMode, Stored().noiseReductionLevel,
                                           Stored().noiseReductionSpatialLevel }),
                        std::vector<int>({ 1, 80, 10 }));
          } },
        { "an Other page with only Mirror",
          "<BrightnessLevel><Min>0</Min><Max>100</Max></BrightnessLevel><Mirror><Range>0,1</Range></Mirror>", {},
          [](CCDParam&, Ui_CCDParamClass& ui) {
              // The control itself is not hidden, yet row 8 of the list is: Mirror alone does not
              // bring up its page.
              EXPECT_FALSE(ui.m_pComboBoxMirror->isHidden());
              EXPECT_TRUE(ui.m_pListWidget->item(8)->isHidden());
              EXPECT_TRUE(ui.m_pListWidget->item(1)->isHidden());
              EXPECT_EQ(ui.m_pListWidget->currentRow(), 0);
          } },
        { "a value no item offers", "<WhiteBalance><WhiteBalanceMode><Range>1,2,3</Range></WhiteBalanceMode>"
                                    "</WhiteBalance><HueLevel><Min>0</Min><Max>100</Max></HueLevel>",
          [](Record& r) { r.whiteBalanceMode = 7; },
          [](CCDParam& dialog, Ui_CCDParamClass& ui) {
              EXPECT_EQ(Texts(ui.m_pComboBoxWhiteBalanceMode), QStringList({ "AWB1", "AWB2", "Auto Ctrl" }));
              // No item carries 7, so the list has no selection. The save for the hue must then
              // send the 7 back as read rather than take a value from the empty selection.
              EXPECT_EQ(ui.m_pComboBoxWhiteBalanceMode->currentIndex(), -1);
              ui.m_pSliderHue->setValue(3);
              dialog.OnSave();
              EXPECT_EQ(Stored().whiteBalanceMode, 7);
              EXPECT_EQ(Stored().hueLevel, 3);
          } },
    };
    // The record is not reset between cases, so each edit has to set the fields its own check
    // relies on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCDParam& dialog = Open(Entry(c.entry), c.edit);
        c.check(dialog, *ui);
    }

    // A device's HDMI output the user does not touch raises no flag.
    m_signals.clear();
    // The output is 20 from the start. The flag depends on a change from the opening value, not on
    // the output being HDMI, so neither the save nor the closing sends a signal.
    Open(Entry("<LOCALOUTPUT><Range>0,1,2,20</Range></LOCALOUTPUT>"), [](Record& r) { r.localOutput = 20; });
    EXPECT_EQ(ui->m_pComboBoxLocalOutput->currentText(), "HDMI 720P50");
    m_dialog->OnSave();
    EXPECT_FALSE(Close());
    EXPECT_TRUE(m_signals.empty());
}

TEST_F(CCDParamTest, ABadCustomExposureTimeShowsTheExposurePageAndBlocksSaveAndClosing)
{
    // The hue is offered so that the test can make a second, valid change next to the bad time.
    const std::string exposure = Entry("<Exposure><ExposureSet><Range>4</Range></ExposureSet><exposureUSERSET><Min>1"
                                       "</Min><Max>40000</Max></exposureUSERSET></Exposure>"
                                       "<HueLevel><Min>0</Min><Max>100</Max></HueLevel>");
    // One text is empty, the other lies above the typed range's end of 40000.
    for (const char* typed : { "", "50000" }) {
        SCOPED_TRACE(typed);
        m_signals.clear();
        // 33333 is not a preset, so the dialog opens on "Customize" and the edit field is in use.
        Open(exposure, [](Record& r) { r.exposureTime = 33333; });
        ui->m_pLineEditExposureTime->setText(QString::fromLatin1(typed));
        m_dialog->OnSave();
        // The refusal brings the exposure page to the front, since the tip points at a field on
        // it. The stack and the list must agree on the row.
        EXPECT_EQ(ui->m_pStackedWidget->currentIndex(), 2);
        EXPECT_EQ(ui->m_pListWidget->currentRow(), 2);
        EXPECT_EQ(CurrentSettingsRefusal().text, "Input exposure time is not correct.");
        EXPECT_EQ(CurrentSettingsRefusal().anchor, ui->m_pLineEditExposureTime);
        // Takes the first tip away, so that the refusal found after closing can only be a new one.
        CToolTip::HideTipImmediately();
        ui->m_pSliderHue->setValue(1);
        // OK means save and close. The save is refused for the time, so the valid hue is not
        // written either and no closing signal goes out.
        EXPECT_TRUE(Close(true));
        EXPECT_EQ(CurrentSettingsRefusal().text, "Input exposure time is not correct.");
        EXPECT_EQ(Writes(), 0);
        EXPECT_TRUE(m_signals.empty());
    }
}

TEST_F(CCDParamTest, ARefusedWriteKeepsTheUsersValuesSoTheNextSaveSendsThemAgain)
{
    Open();
    // Code 10 makes the write fail. The same call with 0 further down lets it through again.
    ASSERT_TRUE(CorlinkSim_FailCommand(kEncoder, 1068, 10, 1));
    ui->m_pSliderBrightness->setValue(77);
    Choose(ui->m_pComboBoxMirror, 2);
    m_dialog->OnSave();
    EXPECT_EQ(Toast(), "Save failed!");
    EXPECT_EQ(ui->m_pSliderBrightness->value(), 77);
    // Taken after the refusal, so it holds what the dialog still wants to send.
    const Record tried = m_dialog->Edited();
    ASSERT_TRUE(CorlinkSim_FailCommand(kEncoder, 1068, 0, 1));
    m_dialog->OnSave();
    // The second save must see the values as unsaved. Had the refused save taken them over as the
    // device's, this one would find no change and the count would stay at 1.
    EXPECT_EQ(Writes(), 2);
    const Record stored = Stored();
    EXPECT_EQ(memcmp(&stored, &tried, sizeof stored), 0);
    EXPECT_EQ(stored.mirror, 2);
}

TEST_F(CCDParamTest, ACapabilityWithoutTheChannelShowsNoPageAndWritesNothing)
{
    // The document describes channel 2, while the dialog opens on channel 1.
    Open(Entry("<BrightnessLevel><Min>0</Min><Max>100</Max></BrightnessLevel>", 2));
    for (int row = 0; row < ui->m_pListWidget->count(); ++row)
        EXPECT_TRUE(ui->m_pListWidget->item(row)->isHidden()) << row;
    // Moves a slider that is not offered. It must not count as a change, neither for Save and
    // Default nor for the question at closing.
    ui->m_pSliderBrightness->setValue(3);
    m_dialog->OnSave();
    m_dialog->OnBtnDefault();
    EXPECT_FALSE(Close(true));
    EXPECT_EQ(Writes(), 0);
    EXPECT_TRUE(m_signals.empty());
}

TEST_F(CCDParamTest, ReturnAndEscapeInTheRunningDialogNeitherSaveNorCloseIt)
{
    Open();
    bool stayed = false;
    QString title;
    // Set up before ExecDialog, which does not return until the dialog is closed; the lambda runs
    // while it is open. The locals it refers to outlive that call.
    AnswerNextModal<QDialog>([this, &stayed, &title](QDialog* wrapper) {
        for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape })
            QTest::keyClick(ui->m_pSliderBrightness, key);
        stayed = wrapper->isVisible();
        // If the wrapper is of another type the title stays empty, and the last expectation fails.
        if (auto* frame = qobject_cast<CBaseDialog*>(wrapper))
            title = frame->GetTitle();
        // Ends ExecDialog. Nothing was changed, so no further question holds it up.
        m_dialog->DialogCloseSlot();
    });
    m_dialog->ExecDialog(nullptr, QStringLiteral("CCD Parameters"));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(title, "CCD Parameters");
}

TEST_F(CCDParamTest, TheGammaAndNoiseReductionPagesFollowTheirCapabilityAndTheirSwitches)
{
    const std::string minMax = "<Min>0</Min><Max>100</Max>";
    // Left without its closing tag, so that a case can add a level or none before closing the
    // element. The same holds for dnrModes.
    const std::string gamma = "<GammaCorrection><GammaCorrectionEnabled><Range>0,1</Range></GammaCorrectionEnabled>";
    const std::string dnrModes = "<DigitalNoiseReduction><DigitalNoiseReductionEnable><Range>0,1,2</Range>"
                                 "</DigitalNoiseReductionEnable>";
    const std::string expert = "<DigitalNoiseSpectralLevel>" + minMax + "</DigitalNoiseSpectralLevel>"
                               "<DigitalNoiseTemporalLevel>" + minMax + "</DigitalNoiseTemporalLevel>";
    // The four controls of a page row, shown and enabled as a string: "S" shown
    // and enabled, "s" shown and disabled, "-" hidden.
    const auto look = [](std::initializer_list<QWidget*> controls) {
        // Hidden is tested first, so a hidden control gives "-" whether or not it is enabled. A
        // greyed label and slider followed by a hidden pair read "ss--".
        QString seen;
        for (QWidget* control : controls)
            seen += control->isHidden() ? QLatin1Char('-') : control->isEnabled() ? QLatin1Char('S') : QLatin1Char('s');
        return seen;
    };
    const struct {
        const char* what;
        std::string entry;
        std::function<void(Record&)> edit;
        std::function<void(Ui_CCDParamClass&)> check;
    } cases[] = {
        { "gamma off with a level range", gamma + "<GammaCorrectionLevel>" + minMax + "</GammaCorrectionLevel></GammaCorrection>",
          [](Record& r) {
              r.gammaCorrectionEnabled = 0;
              r.gammaCorrectionLevel = 40;
          },
          [&look](Ui_CCDParamClass& ui) {
              EXPECT_EQ(Texts(ui.m_pComboBoxGammaCorrection), QStringList({ "Disable", "Enable" }));
              EXPECT_EQ(ui.m_pComboBoxGammaCorrection->currentText(), "Disable");
              EXPECT_EQ(ui.m_pSliderGammaCorrectionLevel->maximum(), 100);
              EXPECT_EQ(ui.m_pSliderGammaCorrectionLevel->value(), 40);
              EXPECT_EQ(look({ ui.m_pLabelGammaCorrectionLevel, ui.m_pSliderGammaCorrectionLevel }), "ss");
              // Goes on and off again, so the level must follow the switch in both directions and
              // not just at opening.
              Choose(ui.m_pComboBoxGammaCorrection, 1);
              EXPECT_EQ(look({ ui.m_pLabelGammaCorrectionLevel, ui.m_pSliderGammaCorrectionLevel }), "SS");
              Choose(ui.m_pComboBoxGammaCorrection, 0);
              EXPECT_EQ(look({ ui.m_pLabelGammaCorrectionLevel, ui.m_pSliderGammaCorrectionLevel }), "ss");
          } },
        { "gamma without a level", gamma + "</GammaCorrection>", [](Record& r) { r.gammaCorrectionEnabled = 1; },
          [&look](Ui_CCDParamClass& ui) {
              EXPECT_EQ(ui.m_pComboBoxGammaCorrection->currentText(), "Enable");
              EXPECT_EQ(look({ ui.m_pLabelGammaCorrectionLevel, ui.m_pSliderGammaCorrectionLevel }), "--");
          } },
        { "noise reduction in normal mode with level ranges",
          dnrModes + "<DigitalNoiseReductionLevel>" + minMax + "</DigitalNoiseReductionLevel>" + expert
              + "</DigitalNoiseReduction>",
          [](Record& r) {
              r.noiseReductionMode = 1;
              r.noiseReductionLevel = 30;
              r.noiseReductionSpatialLevel = 20;
              r.noiseReductionTemporalLevel = 10;
          },
          [&look](Ui_CCDParamClass& ui) {
              EXPECT_EQ(Texts(ui.m_pComboBoxDNRMode), QStringList({ "Disable", "Normal Mode", "Expert Mode" }));
              EXPECT_EQ(ui.m_pComboBoxDNRMode->currentText(), "Normal Mode");
              EXPECT_EQ(ui.m_pSliderDNRLevel->value(), 30);
              EXPECT_EQ(ui.m_pSliderDNRSpeciralLevel->value(), 20);
              EXPECT_EQ(ui.m_pSliderDNRTemporalLevel->value(), 10);
              // The slider with its label comes first and the list with its label second. A level
              // range must show the first pair, a value list the second.
              const auto normal = [&] {
                  return look({ ui.m_pLabelDNRLevel, ui.m_pSliderDNRLevel, ui.m_pLabelDNRLevel_1, ui.m_pComboBoxDNRLevel });
              };
              const auto expertRows = [&] {
                  return look({ ui.m_pLabelDNRSpeciralLevel, ui.m_pSliderDNRSpeciralLevel, ui.m_pLabelDNRTemporalLevel,
                                ui.m_pSliderDNRTemporalLevel });
              };
              EXPECT_EQ(normal(), "SS--");
              // The expert levels are offered, so they are shown in normal mode too, but locked.
              EXPECT_EQ(expertRows(), "ssss");
              // Walks through expert, off and back to normal. At most one group is enabled at a
              // time, and with noise reduction off neither is, while what is shown or hidden does
              // not change.
              Choose(ui.m_pComboBoxDNRMode, 2);
              EXPECT_EQ(normal(), "ss--");
              EXPECT_EQ(expertRows(), "SSSS");
              Choose(ui.m_pComboBoxDNRMode, 0);
              EXPECT_EQ(normal(), "ss--");
              EXPECT_EQ(expertRows(), "ssss");
              Choose(ui.m_pComboBoxDNRMode, 1);
              EXPECT_EQ(normal(), "SS--");
              EXPECT_EQ(expertRows(), "ssss");
          } },
        { "noise reduction in expert mode with a level list",
          dnrModes + "<DigitalNoiseReductionLevel><Range>0,1,2</Range></DigitalNoiseReductionLevel></DigitalNoiseReduction>",
          [](Record& r) {
              r.noiseReductionMode = 2;
              r.noiseReductionLevel = 1;
          },
          [&look](Ui_CCDParamClass& ui) {
              EXPECT_EQ(Texts(ui.m_pComboBoxDNRLevel), QStringList({ "Low", "Middle", "High" }));
              EXPECT_EQ(ui.m_pComboBoxDNRLevel->currentText(), "Middle");
              // The list replaces the slider, and expert mode locks it, hence "--ss". The expert
              // levels are missing from this capability, so they are hidden although their mode is
              // current.
              EXPECT_EQ(look({ ui.m_pLabelDNRLevel, ui.m_pSliderDNRLevel, ui.m_pLabelDNRLevel_1, ui.m_pComboBoxDNRLevel }),
                        "--ss");
              EXPECT_EQ(look({ ui.m_pLabelDNRSpeciralLevel, ui.m_pSliderDNRSpeciralLevel }), "--");
          } },
        { "noise reduction without a level", dnrModes + "</DigitalNoiseReduction>",
          [](Record& r) { r.noiseReductionMode = 1; },
          [&look](Ui_CCDParamClass& ui) {
              EXPECT_EQ(look({ ui.m_pLabelDNRLevel, ui.m_pSliderDNRLevel, ui.m_pLabelDNRLevel_1, ui.m_pComboBoxDNRLevel }),
                        "----");
          } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Entry(c.entry), c.edit);
        c.check(*ui);
        // Destroys the dialog at the end of the case, so the next one is not built beside it. From
        // here to the next Open, ui must not be used.
        m_dialog.reset();
    }
}
