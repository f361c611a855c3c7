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
    : QStandardItem(Prototype(IsEnabled(stream))), m_hStream(stream), m_owner(owner)
{
    RegisterWith(m_hStream.GetLinkObservable());
}

CStreamItem::CStreamItem(const CStreamItem& like, CGroupModel* owner)
    : QStandardItem(like), m_hStream(like.m_hStream), m_owner(owner)
{
    RegisterWith(m_hStream.GetLinkObservable());
}

const QStandardItem& CStreamItem::Prototype(bool enabled)
{
    // Thousands of rows are made at start; one by one the five roles cost
    // a list growth and a role list each, a copy shares them until the
    // name is written, which then copies once and overwrites in place.
    // The placeholders for the name hold another type than a name, so that
    // writing it always replaces them.
    static const auto make = [](bool on) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setData(int(qZelvio::ItemStream), qZelvio::kItemTypeRole);
        item->setIcon(CameraIcon(on));
        item->setData(0, Qt::DisplayRole);
        item->setData(0, Qt::ToolTipRole);
        return item;
    };
    static const QStandardItem* const enabledItem = make(true);
    static const QStandardItem* const disabledItem = make(false);
    return enabled ? *enabledItem : *disabledItem;
}

CStreamItem::~CStreamItem()
{
    // Before the handle goes: it keeps the link alive while we leave it.
    UnregisterAll();
}

void CStreamItem::Update()
{
    CGroupModel* owner = m_owner.load();
    if (!owner)
        return;
    if (m_hStream.Empty()) {
        owner->NoteNotice();
        return;
    }
    owner->UpdateStream(m_hStream);
}

bool CStreamItem::IsEnabled(const Zelvio::CHandle<Zelvio::CStream>& stream)
{
    try {
        const Zelvio::CHandle<Zelvio::CChannel>& channel = stream->m_hChannel;
        return !channel.Empty() && channel->IsEnabled();
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

QIcon CStreamItem::CameraIcon(const Zelvio::CHandle<Zelvio::CStream>& stream)
{
    return CameraIcon(IsEnabled(stream));
}

QIcon CStreamItem::CameraIcon(bool enabled)
{
    // Shared: a tree of many thousand cameras holds two pictures.
    static const QIcon enabledIcon(QString::fromLatin1(kCamera));
    static const QIcon disabledIcon(QString::fromLatin1(kCameraDisabled));
    return enabled ? enabledIcon : disabledIcon;
}
