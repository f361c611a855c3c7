#include "CDisplayPicture.h"

#include "InfoMgr/GroupMgr/CGroup.h"

CDisplayPicture::CDisplayPicture(QWidget* parent) : QFrame(parent) {}

void CDisplayPicture::SetStreamComboBoxModel(QModelIndex& groupIndex)
{
    m_groupIndex = groupIndex;
}

void CDisplayPicture::SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group)
{
    m_hGroup = group;
}
