#include "ClipsItem.h"

#include "ItemType.h"
#include "Public/GuiHelper.h"

#include <QCoreApplication>
#include <QIcon>

ClipsItem::ClipsItem()
    : QStandardItem(qZelvio::CachedIcon(QStringLiteral(":/images/public/TreeView/localClip.png")),
                    QCoreApplication::translate("CMainviewGroupModel", "Local Clips"))
{
    setEditable(false);
    setData(int(qZelvio::ItemClips), qZelvio::kItemTypeRole);
}
