/*
 * Checks a typed name before the dialog may close. The OK button and the Return, Enter and Select
 * keys all lead to OnSaveData, which runs its tests in a fixed order and ends in accept, reject or
 * Refuse. Refuse shows a tooltip at the edit field and leaves the dialog open for another try.
 */
#include "CGroupInfoWnd.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include <QKeyEvent>
#include <QLineEdit>

CGroupInfoWnd::CGroupInfoWnd(QWidget* parent, ItemType type) : CInputInfoDlg(parent), m_eItemType(type)
{
    // The base's own check only hands the name on; this one decides.
    disconnect(this, &CBaseDialog::ClickedOKBtnSig, this, &CInputInfoDlg::ClickedOKBtn);
    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CGroupInfoWnd::OnSaveData);
}

QLineEdit* CGroupInfoWnd::Field() const
{
    return findChild<QLineEdit*>(QStringLiteral("m_pEditName"));
}

void CGroupInfoWnd::SetName(const QString& name)
{
    CInputInfoDlg::SetName(name);
    m_strOldName = name;
}

void CGroupInfoWnd::Refuse(const QString& text)
{
    CToolTip::ShowAtField(Field(), text);
}

void CGroupInfoWnd::OnSaveData()
{
    const QString name = GetName();
    if (name.isEmpty()) {
        Refuse(tr("Name cannot be empty."));
        return;
    }
    // Must come before the lookup below: a group kept under its own name would be found there and
    // refused as a duplicate.
    if (name == m_strOldName) {
        reject();
        return;
    }
    if (m_eItemType == ITEM_STREAM) {
        accept();
        return;
    }
    if (!Zelvio::CGroupMgr::Instance()->FindGroup(qZelvio::ConvertFromUnicodeQString(name, false)).Empty()) {
        Refuse(tr("This group name already exist."));
        return;
    }
    accept();
}

void CGroupInfoWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        OnSaveData();
        return;
    default:
        CInputInfoDlg::keyPressEvent(event);
    }
}
