/*
 * Moves the recorder's general settings between the device, the edited records and the widgets. On
 * first selection Read() fetches scaling, synchronisation and menu output, and Show() fills the
 * widgets from them and from the device parameters shared through m_state. Store() goes the other
 * way, from widgets to records, and Save() hands the records to the window together with the calls
 * that send them. Check() refuses input the device could not keep: an empty or unencodable name,
 * or a number outside 1 to 255. SupportsSynchronous() and HasMenuOutput() decide whether the
 * optional records are read, stored, compared and sent.
 */
#include "CDeviceGeneralPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CComboBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/GuiHelper.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace {

// The menu outputs a device may list, in the order they are offered.
struct MenuOutput {
    // Compared with the names in the device's capability list by exact text, so case and the slash
    // count.
    const char* listed;
    const char* text;
    uint8_t code;
};
// Code 2 stands in two rows. On a device that lists both, each gets an item with data 2, and
// looking up 2 selects the earlier one, "HDMI".
const MenuOutput kMenuOutputs[] = {
    { "auto", QT_TRANSLATE_NOOP("CDeviceConfig", "Auto"), 0 },
    { "mainCVBS", QT_TRANSLATE_NOOP("CDeviceConfig", "Main CVBS"), 1 },
    { "HDMI", QT_TRANSLATE_NOOP("CDeviceConfig", "HDMI"), 2 },
    { "HDMI/VGA", QT_TRANSLATE_NOOP("CDeviceConfig", "HDMI/VGA"), 2 },
    { "VGA", QT_TRANSLATE_NOOP("CDeviceConfig", "VGA"), 3 },
};

// Result entries of the save report.
constexpr int kEntryGeneral = 0;
constexpr int kEntryScaling = 1;
constexpr int kEntrySynchronous = 12;
constexpr int kEntryMenuOutput = 13;

// Looks the value up as an int, the type in which Show() stores the menu codes. A value no item
// carries gives index -1, which leaves the box without a selection.
void SelectData(CComboBox* box, uint32_t value)
{
    box->setCurrentIndex(box->findData(QVariant(int(value))));
}

}  // namespace

CDeviceGeneralPage::CDeviceGeneralPage(const Context& context) : CDeviceConfigPage(context) {}

bool CDeviceGeneralPage::SupportsSynchronous() const
{
    return Zelvio::CDeviceAbilityMgr().IsSupportSynchronous(m_state.DeviceType());
}

// Tells whether the device described its local video output at all; which outputs it lists is
// examined separately in Show() and Store().
bool CDeviceGeneralPage::HasMenuOutput() const
{
    return m_state.basicCapability.SoftwareCapability.LocalVout.valid;
}

void CDeviceGeneralPage::FirstSelection()
{
    Read();
    Show();
}

// Each record is cleared before its read, so values of an earlier read cannot remain, and
// committed after it, so the page starts without pending changes. The result covers scaling and
// synchronisation; a device without synchronisation counts as read. The menu output's own result
// does not enter into it.
bool CDeviceGeneralPage::Read()
{
    const Zelvio::CDeviceCfgBusiness business;
    m_scale.Clear();
    const bool scaleRead = business.GetScaleParameters(m_state.userId, &m_scale.Edited()) == 0;
    bool syncRead = true;
    m_sync.Clear();
    if (SupportsSynchronous()) {
        m_ui.m_pcheckBox_SynchronousIPC->show();
        syncRead = business.GetSynchronous(m_state.userId, &m_sync.Edited()) == 0;
        m_sync.Commit();
    } else {
        m_ui.m_pcheckBox_SynchronousIPC->hide();
    }
    m_scale.Commit();
    if (HasMenuOutput()) {
        // This record is a block that exists only once allocated, which is why Show() and Store()
        // ask Allocated() before they touch it.
        m_menuOutput.Allocate();
        business.GetMenuOutputModeCfg(m_state.userId, &m_menuOutput.Edited());
        m_menuOutput.Commit();
    }
    return scaleRead && syncRead;
}

void CDeviceGeneralPage::Show()
{
    const CORLINK_DEVICECFG_V40& v40 = m_state.devCfgV40.Edited();
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    // The name may fill its whole array with no terminating zero, so the length is bounded by the
    // array size. Copying into a QByteArray adds the terminator that constData() then provides.
    const QByteArray name(v40.device.deviceName, int(strnlen(v40.device.deviceName, sizeof v40.device.deviceName)));
    m_ui.m_plineEdit_DeviceName->setText(qZelvio::ConvertToUnicode(name.constData(), true));
    m_ui.m_plineEdit_DeviceNumber->setText(QString::number(v40.device.recorderId));
    SelectData(m_ui.m_pcomboBox_RecordReplace, v40.device.recycleRecord);

    if (basic.valid && basic.SoftwareCapability.IPCPlug) {
        m_ui.m_pcheckBox_IPCPlug->show();
        // Another value leaves the box as it is; storing gives 0 or 1.
        if (v40.ipcPlug == 0 || v40.ipcPlug == 1)
            m_ui.m_pcheckBox_IPCPlug->setChecked(v40.ipcPlug == 1);
    } else {
        m_ui.m_pcheckBox_IPCPlug->hide();
    }

    // The scaling widgets go only when the capabilities were read and deny the feature; with
    // unknown capabilities they stay visible. The selections below are made either way, because
    // Store() reads both boxes even when they are hidden.
    if (basic.valid && basic.SoftwareCapability.valid && !basic.SoftwareCapability.VideoOutScaleConfig) {
        for (QWidget* widget : { static_cast<QWidget*>(m_ui.m_pcomboBox_MainScale),
                                 static_cast<QWidget*>(m_ui.m_pcomboBox_SubScale),
                                 static_cast<QWidget*>(m_ui.label_4), static_cast<QWidget*>(m_ui.label_6) })
            widget->hide();
    }
    SelectData(m_ui.m_pcomboBox_MainScale, m_scale.Edited().mainScale);
    SelectData(m_ui.m_pcomboBox_SubScale, m_scale.Edited().subScale);

    if (SupportsSynchronous())
        m_ui.m_pcheckBox_SynchronousIPC->setChecked(m_sync.Edited().enable == 1);

    const std::vector<std::string>& listed = basic.SoftwareCapability.LocalVout.mainVoutType.options;
    // A device whose list is just "auto" leaves nothing to choose, so the row is hidden. With
    // "auto" and "VGA" listed it appears with two items, codes 0 and 3.
    const bool menuRow = HasMenuOutput() && !(listed.size() == 1 && listed.front() == "auto")
        && m_state.DeviceType() != CDeviceConfigState::kTypeWithoutNumber;
    m_ui.m_plabel_MenuOutPutMode->setVisible(menuRow);
    m_ui.m_pcomboBox_MenuOutPutMode->setVisible(menuRow);
    if (menuRow) {
        CComboBox* box = m_ui.m_pcomboBox_MenuOutPutMode;
        box->clear();
        // Walking the fixed table rather than the device's list gives the same item order on every
        // device and skips names the table does not know.
        for (const MenuOutput& output : kMenuOutputs) {
            if (std::find(listed.begin(), listed.end(), output.listed) != listed.end())
                box->insertItem(box->count(), QIcon(), CDeviceConfig::tr(output.text), int(output.code));
        }
        if (m_menuOutput.Allocated())
            SelectData(box, m_menuOutput.Edited().menuOutputMode);
    }
}

// Suppose the codec takes two bytes for each of three characters and limit is 5: the 6 bytes are
// too many, one character is dropped, and the 4 bytes left are returned. Cutting the byte array
// itself could split a character in half.
QByteArray CDeviceGeneralPage::DeviceBytesWithin(const QString& text, int limit)
{
    QByteArray bytes = qZelvio::ConvertFromUnicodeByteArray(text, true);
    if (bytes.size() <= limit)
        return bytes;
    // Drop whole characters (a surrogate pair is one) until it fits.
    QString kept = text;
    // The remaining text is encoded again after each cut, since the number of bytes a character
    // takes depends on the codec. The test for empty text ends the loop even if the limit can't be
    // met.
    while (!kept.isEmpty() && bytes.size() > limit) {
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
        bytes = qZelvio::ConvertFromUnicodeByteArray(kept, true);
    }
    return bytes;
}

// Changes the edited records and sends nothing. Number and name are taken as they stand, so
// Check() has to have passed for them to be in range.
void CDeviceGeneralPage::Store()
{
    CORLINK_DEVICECFG_V40& v40 = m_state.devCfgV40.Edited();
    const QByteArray name = DeviceBytesWithin(m_ui.m_plineEdit_DeviceName->text().trimmed(),
                                              int(sizeof v40.device.deviceName));
    // Zeroing the whole array first removes the tail of a longer old name. It also keeps the
    // comparison with the loaded record from seeing leftover bytes. A name that fills the array
    // exactly is stored without a terminator, which Show() allows for.
    memset(v40.device.deviceName, 0, sizeof v40.device.deviceName);
    memcpy(v40.device.deviceName, name.constData(), size_t(name.size()));
    v40.device.recorderId = m_ui.m_plineEdit_DeviceNumber->text().trimmed().toUInt();
    v40.device.recycleRecord = m_ui.m_pcomboBox_RecordReplace->currentData().toUInt();
    m_scale.Edited().mainScale = m_ui.m_pcomboBox_MainScale->currentData().toUInt();
    m_scale.Edited().subScale = m_ui.m_pcomboBox_SubScale->currentData().toUInt();
    if (SupportsSynchronous())
        m_sync.Edited().enable = m_ui.m_pcheckBox_SynchronousIPC->checkState() == Qt::Checked ? 1 : 0;
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    // The same condition under which Show() displays the box; on other devices the value that was
    // read stays untouched.
    if (basic.valid && basic.SoftwareCapability.IPCPlug)
        v40.ipcPlug = m_ui.m_pcheckBox_IPCPlug->isChecked() ? 1 : 0;
    // With fewer than two listed outputs there is no choice to store. The index test keeps an
    // empty selection from being written as code 0, which means "Auto".
    if (HasMenuOutput() && basic.SoftwareCapability.LocalVout.mainVoutType.options.size() >= 2
        && m_menuOutput.Allocated() && m_ui.m_pcomboBox_MenuOutPutMode->currentIndex() >= 0)
        m_menuOutput.Edited().menuOutputMode = uint8_t(m_ui.m_pcomboBox_MenuOutPutMode->currentData().toUInt());
}

// Each record has its own entry in the save report, so one refused record can be told from the
// others. The optional records are offered under the same conditions under which Read() fetched
// them.
void CDeviceGeneralPage::Save()
{
    using Log = Zelvio::tagOperationLog;
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    m_window.SaveItem(m_state.devCfgV40, kEntryGeneral,
        [&](const CORLINK_DEVICECFG_V40& record) { return business.SetDeviceV40Parameters(user, &record); },
        Log::GeneralParamConfig, QT_TRANSLATE_NOOP("QObject", "General Param Configuration"));
    m_window.SaveItem(m_scale, kEntryScaling,
        [&](const CORLINK_SCALECFG& record) { return business.SetScaleParameters(user, &record); },
        Log::ScaleParamConfig, QT_TRANSLATE_NOOP("QObject", "Scale Param Configuration"));
    if (SupportsSynchronous()) {
        m_window.SaveItem(m_sync, kEntrySynchronous,
            [&](const CORLINK_SYNCHRONOUS_IPC& record) { return business.SetSynchronous(user, &record); },
            Log::GeneralParamConfig, QT_TRANSLATE_NOOP("QObject", "Synchronous Param Configuration"));
    }
    // The terms are evaluated left to right: the reboot flag is reached only after SaveItem() has
    // returned true for the menu output and the device says that changing it needs a restart.
    if (HasMenuOutput()
        && m_window.SaveItem(m_menuOutput, kEntryMenuOutput,
               [&](const CORLINK_MENU_OUTPUT_MODE& record) { return business.SetMenuOutputModeCfg(user, &record); },
               Log::GeneralParamConfig, QT_TRANSLATE_NOOP("QObject", "Menu Output Mode Param Configuration"))
        && m_state.basicCapability.SoftwareCapability.NeedReboot.LocalMainVoutTypeChange)
        m_state.bNeedReboot = true;
}

// The first term compares the whole shared device record, so a change another page made in it
// counts here too. Optional records are left out where the device lacks the feature, as they were
// never read.
bool CDeviceGeneralPage::HasPendingChanges() const
{
    return m_state.devCfgV40.Differs() || m_scale.Differs() || (SupportsSynchronous() && m_sync.Differs())
        || (HasMenuOutput() && m_menuOutput.Differs());
}

// Works on the widgets, not on the records, and stops at the first bad field, so the user is shown
// one problem at a time: empty name, then unencodable name, then number.
bool CDeviceGeneralPage::Check()
{
    // A device without a name would be sent an empty one and report success.
    const QString name = m_ui.m_plineEdit_DeviceName->text().trimmed();
    if (name.isEmpty()) {
        m_window.ShowBadField(CDeviceConfig::kRowGeneral, m_ui.m_plineEdit_DeviceName,
                              CDeviceConfig::tr("Device name cannot be empty."));
        return false;
    }
    // The device keeps its name in its own code page: a letter that has no
    // code there would reach it as "?" or as nothing, and report success.
    if (!qZelvio::DeviceCanStore(name)) {
        m_window.ShowBadField(CDeviceConfig::kRowGeneral, m_ui.m_plineEdit_DeviceName,
                              qZelvio::DeviceNameCannotStoreMessage());
        return false;
    }
    // Text that is no number, such as "12a", converts to 0 and so fails the lower bound along with
    // a real 0.
    const int number = m_ui.m_plineEdit_DeviceNumber->text().trimmed().toInt();
    if (number >= 1 && number <= 255)
        return true;
    m_window.ShowBadField(CDeviceConfig::kRowGeneral, m_ui.m_plineEdit_DeviceNumber,
                          CDeviceConfig::tr("Device No. range is 1-255."));
    return false;
}
