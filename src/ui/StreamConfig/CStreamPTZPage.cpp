#include "CStreamPTZPage.h"

#include "CStreamConfig.h"
#include "CStreamConfigState.h"
#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"
#include "liveview/CPTZControlWnd.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <QLineEdit>

#include <algorithm>

namespace {

constexpr uint32_t kFirstUnknownProtocol = 200;
constexpr uint16_t kChannelProtocols = 2301;  // lists its protocols per channel
constexpr int kMaxProtocols = 200;

SettingsFieldTable DecoderFields(Ui_CStreamConfigClass& ui)
{
    return { { ui.m_pcomboBox_PTZ_bps, offsetof(CORLINK_DECODERCFG_V30, baudRate), FieldKind::Choice, 4 },
             { ui.m_pcomboBox_PTZ_Databits, offsetof(CORLINK_DECODERCFG_V30, dataBits), FieldKind::Choice, 1 },
             { ui.m_pcomboBox_PTZ_Stopbits, offsetof(CORLINK_DECODERCFG_V30, stopBits), FieldKind::Choice, 1 },
             { ui.m_pcomboBox_PTZ_Parity, offsetof(CORLINK_DECODERCFG_V30, parity), FieldKind::Choice, 1 },
             { ui.m_pcomboBox_PTZ_Flowcontrol, offsetof(CORLINK_DECODERCFG_V30, flowControl), FieldKind::Choice, 1 },
             { ui.m_pcomboBox_PTZ_Protocol, offsetof(CORLINK_DECODERCFG_V30, protocol), FieldKind::Choice, 2 },
             { ui.m_plineEdit_PTZ_Address, offsetof(CORLINK_DECODERCFG_V30, address), FieldKind::UInt, 2 } };
}

}  // namespace

CStreamPTZPage::CStreamPTZPage(const Context& context) : CStreamConfigPage(context, CStreamConfig::PagePTZ)
{
    connect(m_ui.m_pbtnPTZTest, &QPushButton::clicked, this, &CStreamPTZPage::OnBtnPTZTestClick);
}

void CStreamPTZPage::Read(const StreamConfigTarget& current)
{
    if (current.userId < 0)
        return;
    const Zelvio::CStreamCfgBusiness business;
    if (m_state.DeviceType() == kChannelProtocols)
        business.GetPTZProtocolEx(current.userId, current.channel, &m_protocols);
    else
        business.GetPTZProtocol(current.userId, &m_protocols);
    business.GetPTZParameters(current.userId, current.channel, &m_decoder.Edited());
    CORLINK_DECODERCFG_V30& decoder = m_decoder.Edited();
    if (decoder.protocol >= kFirstUnknownProtocol)
        decoder.protocol = 0;
    m_decoder.Commit();
}

void CStreamPTZPage::Show()
{
    CComboBox* protocols = m_ui.m_pcomboBox_PTZ_Protocol;
    protocols->clear();
    const int count = std::min(int(m_protocols.count), kMaxProtocols);
    for (int index = 0; index < count; ++index) {
        const CORLINK_PTZ_PROTOCOL& entry = m_protocols.protocol[index];
        protocols->addItem(QString::fromLatin1(entry.name, int(strnlen(entry.name, sizeof entry.name))),
                           int(entry.type));
    }
    FillSettingsFields(RecordView::Of(m_decoder.Edited()), DecoderFields(m_ui));
}

void CStreamPTZPage::Capture()
{
    RecordView decoder = RecordView::Of(m_decoder.Edited());
    WriteSettingsFields(decoder, DecoderFields(m_ui));
}

CStreamConfigPage::SaveRules CStreamPTZPage::Rules() const
{
    return { CStreamConfig::CopyPTZ, Zelvio::tagOperationLog::ChannelPTZConfig, "PTZ configuration",
             "PTZ configuration Save failed! Failed Camera:" };
}

bool CStreamPTZPage::WriteCurrent(const StreamConfigTarget& current)
{
    if (Zelvio::CStreamCfgBusiness().SetPTZParameters(current.userId, current.channel, &m_decoder.Edited()) < 0)
        return false;
    m_decoder.Commit();
    return true;
}

bool CStreamPTZPage::CopyTo(const StreamConfigTarget& chosen)
{
    return Zelvio::CStreamCfgBusiness().SetPTZParameters(chosen.userId, chosen.channel, &m_decoder.Edited()) >= 0;
}

// The panel opens just right of the 352-pixel preview.
void CStreamPTZPage::OnBtnPTZTestClick()
{
    CPTZControlWnd* panel = m_frame.PTZPanel();
    if (!panel)
        return;
    panel->resize(205, 390);
    panel->move(m_ui.m_pFrameView->mapToGlobal(QPoint(354, 0)));
    panel->show();
    CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    if (preview && preview->IsPreviewing())
        panel->SetControlHandle(preview->Preview());
}
