// The page's preview: sizing, starting and stopping it as cameras and pages
// change, and the drawing each page does over it.
#include "CStreamConfig.h"

#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Public/CComboBox.h"
#include "Widget/CSlider.h"
#include "liveview/CPTZControlWnd.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

void CStreamConfig::ShowStreamPreview()
{
    if (!m_bActive || !m_pPreview)
        return;
    const bool ntsc = m_state.IsNtsc();
    m_pPreview->SetPreviewSize(ntsc ? 1 : 0);
    m_pUi->m_pFrameView->setFixedHeight(ntsc ? 240 : 288);
    if (m_pPreview->IsPreviewing())
        m_pPreview->StopPreview();
    if (m_hStream.Empty()
        || !g_VerifyPrivilege(Zelvio::tagPermissionData::Preview, m_hStream, this,
                              qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    m_pPreview->StartPreview(m_hStream);
}

void CStreamConfig::StopStreamPreview()
{
    if (m_pPreview && m_pPreview->IsPreviewing()) {
        m_pPreview->EndDrawOSD();
        m_pPreview->StopPreview();
    }
}

void CStreamConfig::OnPreviewStarted()
{
    SetDrawFunction(m_iCurrentPage);
    if (m_pPreview && m_pPTZPanel)
        m_pPTZPanel->SetControlHandle(m_pPreview->Preview());
    PageLogic(PagePicture).PreviewStarted();
}

void CStreamConfig::OnPreviewStopped()
{
    if (m_pPTZPanel)
        m_pPTZPanel->SetControlHandle(nullptr);
}

void CStreamConfig::OnPreviewFailed()
{
    if (m_pPTZPanel)
        m_pPTZPanel->SetControlHandle(nullptr);
}

CPTZControlWnd* CStreamConfig::PTZPanel()
{
    if (!m_pPTZPanel) {
        m_pPTZPanel = std::make_unique<CPTZControlWnd>(this, 0);
        m_pPTZPanel->Set3DsetVisible(false);
        m_pPTZPanel->hide();
        // Bound as the preview's start binds it.
        if (m_pPreview && m_pPreview->IsPreviewing())
            m_pPTZPanel->SetControlHandle(m_pPreview->Preview());
    }
    return m_pPTZPanel.get();
}

int CStreamConfig::GetCurrentDisplayDrawMode() const
{
    return m_pUi->m_pcomboBox_DrawMode->currentData(Qt::UserRole).toInt() != 0 ? 1 : 0;
}

void CStreamConfig::InitDrawFunctionAndControl(int page)
{
    Ui_CStreamConfigClass& ui = *m_pUi;
    bool checked = false;
    if (page == PageDisplay)
        checked = ui.m_pcheckBox_Tampering->isChecked();
    else if (page == PageMotion)
        checked = ui.m_pcheckBox_Motion->isChecked();
    else if (page == PageCover)
        checked = ui.m_pcheckBox_Cover->isChecked();

    const bool zones = page == PageDisplay && checked && GetCurrentDisplayDrawMode() == 0;
    const bool sensitivity = (page == PageMotion || page == PageCover) && checked;
    ui.m_pcomboBox_DrawMode->setVisible(page == PageDisplay && checked);
    ui.m_plabel_Sensitivity->setVisible(sensitivity);
    ui.m_pSlider_Sensitivity->setVisible(sensitivity);
    ui.m_pbtnWhole->setVisible(sensitivity);
    ui.m_pbtnDelete->setVisible(sensitivity || zones);
    ui.m_pbtnDeleteAll->setVisible((page == PageMotion && checked) || zones);
    if (page == PageDisplay && !checked) {
        // Moved without running the slot: nothing was drawn to keep.
        const QSignalBlocker quiet(ui.m_pcomboBox_DrawMode);
        ui.m_pcomboBox_DrawMode->setCurrentIndex(ui.m_pcomboBox_DrawMode->findData(1));
    }
    if (page == PageMotion)
        ui.m_pSlider_Sensitivity->setRange(-1, 5);
    else if (page == PageCover)
        ui.m_pSlider_Sensitivity->setRange(1, 3);

    SetDrawFunction(page);
    if (m_pPreview)
        m_pPreview->SetEditAllowed(page == PageDisplay || ((page == PageMotion || page == PageCover) && checked));
    if (page >= PagePicture && page <= PageConnection)
        PageLogic(page).ToPreview();
}

void CStreamConfig::SetDrawFunction(int page)
{
    if (!m_pPreview || !m_pPreview->IsPreviewing())
        return;
    switch (page) {
    case PageMotion:
        m_pPreview->SetRegisterDrawFun(CStreamPreviewWnd::DrawMotion);
        return;
    case PageCover:
        m_pPreview->SetRegisterDrawFun(CStreamPreviewWnd::DrawTamper);
        return;
    case PageDisplay:
        if (GetCurrentDisplayDrawMode()) {
            m_pPreview->SetRegisterDrawFun(CStreamPreviewWnd::DrawOSD);
            if (m_pUi->pageDisplay->isHidden())
                m_pPreview->EndDrawOSD();
        } else {
            m_pPreview->SetRegisterDrawFun(CStreamPreviewWnd::DrawPrivacy);
        }
        return;
    default:
        m_pPreview->SetRegisterDrawFun(CStreamPreviewWnd::DrawNothing);
        return;
    }
}

void CStreamConfig::DrawModeCombChanged(int index)
{
    (void)index;
    // The Display page keeps what was drawn so far before the mode changes.
    PageLogic(PageDisplay).Capture();
    InitDrawFunctionAndControl(m_iCurrentPage);
}

void CStreamConfig::OnDrawEnableChanged()
{
    InitDrawFunctionAndControl(m_iCurrentPage);
}

void CStreamConfig::OnBtnWholeArea()
{
    if (!m_pPreview)
        return;
    // The whole area is (0, 0)-(352, 288) even over a 240-line picture, and
    // it leaves the motion cells as they are: both as the devices expect.
    m_pPreview->ClearAreas();
    QRect whole;
    whole.setCoords(0, 0, CStreamPreviewWnd::kWidth, 288);
    m_pPreview->SetArea(0, whole);
    m_pPreview->SetSelectedArea(0);
}

void CStreamConfig::OnBtnDelet()
{
    if (!m_pPreview)
        return;
    const int selected = m_pPreview->SelectedArea();
    if (selected < 0)
        return;
    m_pPreview->SetArea(selected, QRect(QPoint(0, 0), QPoint(0, 0)));
    m_pPreview->SetSelectedArea(-1);
}

void CStreamConfig::OnBtnDeletAll()
{
    if (m_pPreview)
        m_pPreview->ClearAreas();
}
