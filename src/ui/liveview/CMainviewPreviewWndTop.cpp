#include "CMainviewPreviewWndTop.h"

#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"

#include <QIcon>

namespace {

const char* const kIndicatorStyle = "QPushButton{border-image: none; color: rgb(255, 255, 255);}";

}  // namespace

CMainviewPreviewWndTop::CMainviewPreviewWndTop(QWidget* parent) : CPlayWndBottom(parent)
{
    CreateButtons();
    m_state = CPreviewPlayBottom::Live;
    SetPlayState(CPreviewPlayBottom::Live);
}

void CMainviewPreviewWndTop::CreateButtons()
{
    m_pBtnRecord = new CPushButton(this);
    m_pBtnRecord->setFixedSize(25, 25);
    m_pBtnRecord->setStyleSheet(QString::fromLatin1(kIndicatorStyle));
    m_pBtnRecord->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/record.png")));
    m_pBtnRecord->setDown(true);
    m_pBtnSpeed = new CPushButton(this);
    m_pBtnSpeed->setFixedSize(25, 25);
    m_pBtnSpeed->setStyleSheet(QString::fromLatin1(kIndicatorStyle));
    m_pBtnSpeed->setText(QStringLiteral("1x"));
    m_pBtnSpeed->setDown(true);
}

void CMainviewPreviewWndTop::HideAllBtns()
{
    m_pBtnRecord->hide();
    m_pBtnSpeed->hide();
}

void CMainviewPreviewWndTop::SetPlayState(CPreviewPlayBottom::State state)
{
    resize(44, 28);
    HideAllBtns();
    QList<QAbstractButton*> leading;
    QList<QAbstractButton*> trailing{state != CPreviewPlayBottom::Live ? m_pBtnSpeed : m_pBtnRecord};
    AddButtons(leading, trailing);
    LayoutAll();
    m_state = state;
}
