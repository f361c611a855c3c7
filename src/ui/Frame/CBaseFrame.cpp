#include "CBaseFrame.h"

#include "CViewStoregeManager.h"

#include "Public/CSingleton.h"

CBaseFrame::CBaseFrame(QWidget* parent) : QFrame(parent, Qt::WindowFlags())
{
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->StoreView(this);
}

CBaseFrame::~CBaseFrame()
{
    // Lookups call GetType() on registered pages: leave before going.
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->RemoveViewByType(this);
}
