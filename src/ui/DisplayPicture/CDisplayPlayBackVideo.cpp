#include "CDisplayPlayBackVideo.h"

#include "InfoMgr/GroupMgr/CGroup.h"

CDisplayPlayBackVideo::CDisplayPlayBackVideo(QWidget* parent) : CDisplayPicture(parent) {}

void CDisplayPlayBackVideo::SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group)
{
    m_hGroup = group;
}
