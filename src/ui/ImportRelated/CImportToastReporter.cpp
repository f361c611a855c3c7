#include "CImportToastReporter.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"

#include <QDialog>

void CImportToastReporter::Toast(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, m_pParent, false);
}

void CImportToastReporter::ToastAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, m_pParent, false);
}

bool CImportToastReporter::Ask(const QString& title, const QString& text)
{
    return CWarningDlg::CheckMessageInfo(title, text, m_pParent) == QDialog::Accepted;
}
