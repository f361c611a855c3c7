#include "CSettingsDialog.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "ToolTip/CToolTip.h"

#include <QKeyEvent>

#include <sodium.h>

CSettingsDialog::CSettingsDialog(QWidget* parent) : CBaseDialog(parent, true, true, true, false, true)
{
    SetShowCloseBtn(true);
}

CSettingsDialog::~CSettingsDialog()
{
    for (const auto& secret : m_secrets)
        sodium_memzero(secret.first, secret.second);
}

void CSettingsDialog::KeepColumnsInSight(CTableView* table)
{
    table->SetColumnsInSight(true);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetLeastSize(size());
}

void CSettingsDialog::SwallowConfirm()
{
    SetOKBtnBehavior(false);
    m_confirm = nullptr;
    m_bSwallowConfirm = true;
}

void CSettingsDialog::Confirm()
{
    if (m_confirm)
        m_confirm();
    else if (!m_bSwallowConfirm)
        OnConfirmBtnClicked();
}

void CSettingsDialog::FillFields()
{
    if (m_record)
        FillSettingsFields(*m_record, m_fields);
}

bool CSettingsDialog::CheckFields()
{
    return CheckFields(m_checks) && CheckStorableTexts();
}

bool CSettingsDialog::CheckStorableTexts()
{
    // A letter the device's code page lacks would reach it as "?" while the
    // save reports success.
    return !m_record || CheckStorableTexts(*m_record, m_fields);
}

bool CSettingsDialog::CheckStorableTexts(const RecordView& record, const SettingsFieldTable& fields, bool whole)
{
    if (const SettingsField* field = FirstUnstorableText(record, fields, whole))
        return Refuse(field->widget, qZelvio::DeviceCannotStoreMessage());
    return true;
}

bool CSettingsDialog::CheckFields(const SettingsCheckTable& checks)
{
    if (const SettingsCheck* failed = FirstFailingCheck(checks))
        return Refuse(failed->anchor, failed->message, failed->takesFocus);
    return true;
}

void CSettingsDialog::WriteFields()
{
    if (m_record)
        WriteSettingsFields(*m_record, m_fields);
}

void CSettingsDialog::ConfirmFields()
{
    if (!CheckFields() || !Validate())
        return;
    WriteFields();
    Store();
    accept();
}

bool CSettingsDialog::Refuse(QWidget* field, const QString& message, bool takesFocus)
{
    if (field)
        ShowRefusal(field, message, takesFocus);
    return false;
}

void CSettingsDialog::ShowRefusal(QWidget* field, const QString& message, bool takesFocus)
{
    qZelvio::BringTabForward(field);
    if (takesFocus)
        field->setFocus(Qt::OtherFocusReason);
    CToolTip::showText(CToolTip::AtField(field), message, field);
}

void CSettingsDialog::Notify(const QString& text)
{
    CBusinessInterfaceMgr::Toast(text, this);
}

void CSettingsDialog::OnConfirmKey()
{
    if (m_confirm || m_bSwallowConfirm)
        Confirm();
    else
        CBaseDialog::OnConfirmKey();
}
