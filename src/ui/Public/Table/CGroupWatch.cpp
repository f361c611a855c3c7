#include "CGroupWatch.h"

#include "CGroupModel.h"

CGroupWatch::CGroupWatch(const Zelvio::CHandle<Zelvio::CGroup>& group, CGroupModel* owner)
    : m_hGroup(group), m_owner(owner)
{
    RegisterWith(m_hGroup.GetLinkObservable());
}

CGroupWatch::~CGroupWatch()
{
    UnregisterAll();
}

void CGroupWatch::Update()
{
    if (CGroupModel* owner = m_owner.load())
        owner->UpdateGroup(m_hGroup);
}
