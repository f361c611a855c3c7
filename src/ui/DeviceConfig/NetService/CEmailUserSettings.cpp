#include "CEmailUserSettings.h"

#include "ui_CEmailUserSettings.h"

#include "Public/CDeviceRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <cstddef>

CEmailUserSettings::CEmailUserSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 370, 220);
    TakeOverConfirm(&CEmailUserSettings::SlotSettings);
    Ui::DlgEmailUserSettings& ui = *m_pUi;
    ui.m_plineEdit_UserName->setValidator(new CDeviceRegExpValidator(int(sizeof m_Receiver.name), this));
    ui.m_plineEdit_Address->setValidator(new CDeviceRegExpValidator(int(sizeof m_Receiver.address), this));
    ui.m_plabel_UserName->hide();
    ui.m_plineEdit_UserName->hide();

    BindRecord(m_Receiver);
    SetFieldTable({
        { ui.m_plineEdit_UserName, offsetof(CORLINK_EMAIL_RECEIVER, name), FieldKind::TrimmedText,
            sizeof m_Receiver.name },
        { ui.m_plineEdit_Address, offsetof(CORLINK_EMAIL_RECEIVER, address), FieldKind::TrimmedText,
            sizeof m_Receiver.address },
    });
    const auto name = [this]() { return m_pUi->m_plineEdit_UserName->text().trimmed(); };
    const auto address = [this]() { return m_pUi->m_plineEdit_Address->text().trimmed(); };
    SetCheckTable({
        { [=]() { return name().isEmpty() || qZelvio::IsInputValid(name()); },
            tr("User name cannot contain the following symbol (')."), ui.m_plineEdit_UserName },
        { [=]() { return !address().contains(QLatin1Char('\'')); },
            tr("Address cannot contain the following symbol (')."), ui.m_plineEdit_Address },
        { [=]() { return address().isEmpty() || CheckEmailAddress(address()); }, tr("Address is illegal."),
            ui.m_plineEdit_Address },
    });
}

CEmailUserSettings::~CEmailUserSettings() = default;

void CEmailUserSettings::ShowUserInfo()
{
    FillFields();
}

void CEmailUserSettings::SlotSettings()
{
    ConfirmFields();
}

bool CEmailUserSettings::CheckCharLegal(bool wide, QChar c)
{
    const ushort code = c.unicode();
    if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == '.')
        return true;
    return wide && (code == '-' || code == '_');
}

bool CEmailUserSettings::CheckEmailAddress(const QString& address)
{
    const int at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1)
        return false;
    for (int i = 0; i < at; ++i) {
        if (!CheckCharLegal(true, address.at(i)))
            return false;
    }
    const QString domain = address.mid(at + 1);
    const int dot = domain.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == domain.size() - 1)
        return false;
    for (const QChar c : domain) {
        if (!CheckCharLegal(false, c))
            return false;
    }
    return true;
}
