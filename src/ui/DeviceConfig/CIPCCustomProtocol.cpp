#include "CIPCCustomProtocol.h"

#include "ui_CIPCCustomProtocol.h"

#include "Dialog/CWarningDlg.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <QCheckBox>

#include <cstring>

namespace {

constexpr size_t kNameBytes = sizeof(CORLINK_CUSTOM_PROTOCAL::name);
// The path fields hold 256 bytes; the last stays zero so a path always ends.
constexpr size_t kPathBytes = sizeof(CORLINK_CUSTOM_PROTOCAL::mainPath) - 1;
constexpr uint8_t kRtsp = 1;

}  // namespace

CIPCCustomProtocol::CIPCCustomProtocol(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 315, 465);
    TakeOverConfirm(&CIPCCustomProtocol::OnSlotSettings);
    InitialControls();
    const Ui::CIPCCustomProtocol& ui = *m_pUi;
    m_fields = {
        { ui.m_pProNamelineEdit, offsetof(CORLINK_CUSTOM_PROTOCAL, name), FieldKind::TrimmedText, kNameBytes },
        { ui.m_pMainTypecomboBox, offsetof(CORLINK_CUSTOM_PROTOCAL, mainType), FieldKind::Choice, 1 },
        { ui.m_pMainTransTypeCB, offsetof(CORLINK_CUSTOM_PROTOCAL, mainTransfer), FieldKind::Choice, 1 },
        { ui.m_pMainPortlineEdit, offsetof(CORLINK_CUSTOM_PROTOCAL, mainPort), FieldKind::UInt, 2 },
        { ui.m_pMainPathlineEdit, offsetof(CORLINK_CUSTOM_PROTOCAL, mainPath), FieldKind::TrimmedText, kPathBytes },
        { ui.m_pEnableSScheckBox, offsetof(CORLINK_CUSTOM_PROTOCAL, subStreamEnabled), FieldKind::Flag, 4 },
        { ui.m_pSubTypecomboBox, offsetof(CORLINK_CUSTOM_PROTOCAL, subType), FieldKind::Choice, 1 },
        { ui.m_pSubTransTypeCB, offsetof(CORLINK_CUSTOM_PROTOCAL, subTransfer), FieldKind::Choice, 1 },
        { ui.m_pSubPortlineEdit, offsetof(CORLINK_CUSTOM_PROTOCAL, subPort), FieldKind::UInt, 2 },
        { ui.m_pSubPathlineEdit, offsetof(CORLINK_CUSTOM_PROTOCAL, subPath), FieldKind::TrimmedText, kPathBytes },
    };
    connect(ui.m_pCustomProcomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CIPCCustomProtocol::OnCustomProChanged);
    connect(ui.m_pEnableSScheckBox, &QCheckBox::stateChanged, this, &CIPCCustomProtocol::OnEnableSubStream);
}

CIPCCustomProtocol::~CIPCCustomProtocol() = default;

void CIPCCustomProtocol::InitialControls()
{
    const Ui::CIPCCustomProtocol& ui = *m_pUi;
    for (int i = 0; i < kProtocols; ++i)
        ui.m_pCustomProcomboBox->addItem(tr("Custom ") + QString::number(i + 1), i);
    for (QComboBox* type : { ui.m_pMainTypecomboBox, ui.m_pSubTypecomboBox })
        type->addItem(tr("RTSP"), kRtsp);
    for (QComboBox* transfer : { ui.m_pMainTransTypeCB, ui.m_pSubTransTypeCB }) {
        transfer->addItem(tr("Auto"), 0);
        transfer->addItem(tr("UDP"), 1);
        transfer->addItem(tr("RTP over RTSP"), 2);
    }
    ui.m_pProNamelineEdit->setValidator(new CRegExpValidator(int(kNameBytes), this));
    for (QLineEdit* path : { ui.m_pMainPathlineEdit, ui.m_pSubPathlineEdit })
        path->setValidator(new CRegExpValidator(int(kPathBytes), this));
}

void CIPCCustomProtocol::ShowCustomPro(int index)
{
    if (index < 0 || index >= kProtocols)
        return;
    FillSettingsFields(RecordView::Of(m_struCustomPro[size_t(index)]), m_fields);
    OnEnableSubStream(m_pUi->m_pEnableSScheckBox->isChecked() ? Qt::Checked : Qt::Unchecked);
}

bool CIPCCustomProtocol::Warn(int index, const QString& message)
{
    CWarningDlg::ShowMessageInfo(tr("Warning"), tr("Custom Protocol ") + QString::number(index + 1)
                                     + QLatin1Char(':') + message, this, false);
    return false;
}

bool CIPCCustomProtocol::SaveCustomPro(int index)
{
    if (index < 0 || index >= kProtocols)
        return false;
    const Ui::CIPCCustomProtocol& ui = *m_pUi;
    const QString name = ui.m_pProNamelineEdit->text().trimmed();
    if (name.isEmpty())
        return Warn(index, tr("Protocol name cannot be empty."));
    if (ui.m_pMainPortlineEdit->text().trimmed().toUShort() == 0)
        return Warn(index, tr("Main stream port ranges from 1 to 65535."));
    // A letter the device's code page lacks would reach it as "?".
    if (FirstUnstorableText(RecordView::Of(m_struCustomPro[size_t(index)]), m_fields))
        return Warn(index, qZelvio::DeviceCannotStoreMessage());
    const QByteArray bytes = RecordView::Encode(name, kNameBytes, RecordCodec::Device);
    if (ui.m_pEnableSScheckBox->isChecked()) {
        if (ui.m_pSubPortlineEdit->text().trimmed().toUShort() == 0)
            return Warn(index, tr("Sub stream port ranges from 1 to 65535."));
        char field[kNameBytes] = {};
        memcpy(field, bytes.constData(), size_t(bytes.size()));
        for (int other = 0; other < kProtocols; ++other) {
            if (other != index && memcmp(m_struCustomPro[size_t(other)].name, field, kNameBytes) == 0)
                return Warn(index, tr("Protocol name already exist."));
        }
    }
    CORLINK_CUSTOM_PROTOCAL& protocol = m_struCustomPro[size_t(index)];
    RecordView record = RecordView::Of(protocol);
    WriteSettingsFields(record, m_fields);
    // The type is RTSP whatever was there; the path's last byte ends it.
    protocol.mainType = kRtsp;
    protocol.subType = kRtsp;
    protocol.mainPath[kPathBytes] = 0;
    protocol.subPath[kPathBytes] = 0;
    return true;
}

void CIPCCustomProtocol::OnCustomProChanged(int index)
{
    // A protocol left invalid keeps its earlier record; the switch happens.
    SaveCustomPro(m_iCurrent);
    ShowCustomPro(index);
    m_iCurrent = index;
}

void CIPCCustomProtocol::OnEnableSubStream(int state)
{
    const Ui::CIPCCustomProtocol& ui = *m_pUi;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pSubTypecomboBox, ui.m_pSubTransTypeCB,
             ui.m_pSubPortlineEdit, ui.m_pSubPathlineEdit })
        widget->setEnabled(state != 0);
}

void CIPCCustomProtocol::OnSlotSettings()
{
    if (SaveCustomPro(m_iCurrent))
        accept();
}
