#include "CRemoteLogItem.h"

#include "CRemoteLogTrans.h"

#include <utility>

QString CRemoteLogItem::Content::Text(int column) const
{
    switch (column) {
    case 0: return QString::number(id);
    case 1: return Zelvio::CRemoteLogTrans().GetLogTime(time);
    default: break;
    }
    if (!texts)
        return QString();
    switch (column) {
    case 2: return texts->majorType;
    case 3: return texts->minorType;
    case 4: return texts->remoteOperator;
    case 5: return texts->localOperator;
    case 6: return texts->remoteHost;
    case 7: return texts->channel;
    case 8: return texts->description;
    default: return QString();
    }
}

std::atomic<int> CRemoteLogItem::s_count { 0 };

CRemoteLogItem::CRemoteLogItem(Content content) : m_content(std::move(content))
{
    ++s_count;
}

CRemoteLogItem::~CRemoteLogItem()
{
    --s_count;
}

bool CRemoteLogItem::IsShown(int column, int role)
{
    if (column < 0 || column >= kColumns)
        return false;
    return role == Qt::DisplayRole || role == Qt::EditRole || (role == Qt::ToolTipRole && column == kColumns - 1);
}

QVariant CRemoteLogItem::data(int column, int role) const
{
    if (!IsShown(column, role))
        return CTreeViewItem::data(column, role);
    return m_content.Text(column);
}

bool CRemoteLogItem::SetData(int column, int role, const QVariant& value)
{
    if (IsShown(column, role))
        return false;
    return CTreeViewItem::SetData(column, role, value);
}
