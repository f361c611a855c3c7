#include "CAlarmData.h"

#include "CAlarmModel.h"

CAlarmData::CAlarmData(int type, int source, unsigned int owner, unsigned int channel, long time,
                       const QString& detail)
    : m_iType(type), m_iSource(source), m_uOwner(owner), m_uChannel(channel), m_lTime(time), m_strDetail(detail)
{
}

CAlarmData CAlarmData::FromRow(const QModelIndex& previewCell, const QModelIndex& detailCell)
{
    return CAlarmData(previewCell.data(CAlarmModel::TypeRole).toInt(), previewCell.data(CAlarmModel::SourceRole).toInt(),
                      previewCell.data(CAlarmModel::OwnerRole).toUInt(),
                      previewCell.data(CAlarmModel::ChannelRole).toUInt(),
                      long(previewCell.data(CAlarmModel::TimeRole).toLongLong()), detailCell.data().toString());
}

bool operator==(const CAlarmData& first, const CAlarmData& second)
{
    return first.m_iType == second.m_iType && first.m_iSource == second.m_iSource && first.m_uOwner == second.m_uOwner
        && first.m_uChannel == second.m_uChannel && first.m_lTime == second.m_lTime
        && first.m_strDetail == second.m_strDetail;
}
