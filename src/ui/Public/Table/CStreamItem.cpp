#include "CStreamItem.h"

#include "CGroupModel.h"
#include "ItemType.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "Public/CHandleException.h"

#include <QIcon>

namespace {

const char kCamera[] = ":/images/public/TreeView/camera.png";
const char kCameraDisabled[] = ":/images/public/TreeView/camera_dis.png";

}  // namespace

CStreamItem::CStreamItem(const Zelvio::CHandle<Zelvio::CStream>& stream, CGroupModel* owner)
    : m_hStream(stream), m_owner(owner)
{
    setEditable(false);
    setData(int(qZelvio::ItemStream), qZelvio::kItemTypeRole);
    setIcon(CameraIcon(stream));
    RegisterWith(m_hStream.GetLinkObservable());
}

CStreamItem::~CStreamItem()
{
    // Before the handle goes: it keeps the link alive while we leave it.
    UnregisterAll();
}

void CStreamItem::Update()
{
    CGroupModel* owner = m_owner.load();
    if (!owner || m_hStream.Empty())
        return;
    owner->UpdateStream(m_hStream);
}

QIcon CStreamItem::CameraIcon(const Zelvio::CHandle<Zelvio::CStream>& stream)
{
    bool enabled = false;
    try {
        const Zelvio::CHandle<Zelvio::CChannel>& channel = stream->m_hChannel;
        enabled = !channel.Empty() && channel->IsEnabled();
    } catch (const Zelvio::CHandleException&) {
        enabled = false;
    }
    // Shared: a tree of many thousand cameras holds two pictures.
    static const QIcon enabledIcon(QString::fromLatin1(kCamera));
    static const QIcon disabledIcon(QString::fromLatin1(kCameraDisabled));
    return enabled ? enabledIcon : disabledIcon;
}
