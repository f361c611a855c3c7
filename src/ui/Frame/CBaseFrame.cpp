#include "CBaseFrame.h"

#include "CViewStoregeManager.h"

#include "Public/CSingleton.h"

CBaseFrame::CBaseFrame(QWidget* parent) : QFrame(parent, Qt::WindowFlags())
{
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->StoreView(this);
}

CBaseFrame::CBaseFrame(QWidget* parent, FormLater) : CBaseFrame(parent)
{
    m_bFormLater = true;
}

void CBaseFrame::EnsureForm()
{
    if (!m_bFormLater)
        return;
    m_bFormLater = false;
    MakeForm();
}

void CBaseFrame::setVisible(bool visible)
{
    if (visible)
        EnsureForm();
    QFrame::setVisible(visible);
}

CBaseFrame::~CBaseFrame()
{
    // Lookups call GetType() on registered pages: leave before going.
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->RemoveViewByType(this);
}
