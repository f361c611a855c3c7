#include "SnapShotsItem.h"

#include "ItemType.h"
#include "Public/GuiHelper.h"

#include <QCoreApplication>
#include <QIcon>

SnapShotsItem::SnapShotsItem()
    : QStandardItem(qZelvio::CachedIcon(QStringLiteral(":/images/public/TreeView/clip_snapshot.png")),
                    QCoreApplication::translate("CMainviewGroupModel", "SnapShots"))
{
    setEditable(false);
    setData(int(qZelvio::ItemSnapShots), qZelvio::kItemTypeRole);
}
