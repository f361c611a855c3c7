#include "CPreviewPlayFrame.h"

#include "CVideoSurfaceFrame.h"

#include <QEvent>
#include <QGridLayout>

CPreviewPlayFrame::CPreviewPlayFrame(QWidget* parent) : CBasePreviewPlayFrame(parent)
{
    m_pRenderWnd = new CVideoSurfaceFrame(this);
    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pRenderWnd, 0, 0);
}

CPreviewPlayFrame::~CPreviewPlayFrame() = default;

bool CPreviewPlayFrame::event(QEvent* event)
{
    if (event->type() == QEvent::Enter)
        emit MouseEnterSig();
    else if (event->type() == QEvent::Leave)
        emit MouseLeaveSig();
    return CBasePreviewPlayFrame::event(event);
}
