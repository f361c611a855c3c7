#include "SMSModel.h"

#include "Public/Table/ModelCells.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <QTreeView>

using qZelvio::ReadOnlyCell;

SMSModel::SMSModel(QTreeView* parent) : QStandardItemModel(parent)
{
    qZelvio::SetListHeaders(this, QStringList{tr("Name"), tr("IP"), tr("Port")});
    Reload();
}

SMSModel::~SMSModel() = default;

void SMSModel::Reload()
{
    removeRows(0, rowCount());
    m_servers.clear();
    Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance()->GetAllSMSs(m_servers);
    for (const auto& server : m_servers) {
        Zelvio::tagSMSData data;
        try {
            auto sms = server.CurrentLink();
            ZORP_Guard guard(sms->m_mutex);
            data = sms->m_struSMS;
        } catch (const Zelvio::CHandleException&) {
        }
        appendRow(QList<QStandardItem*>() << ReadOnlyCell(qZelvio::ConvertToUnicode(data.Name, false))
                                          << ReadOnlyCell(qZelvio::ConvertToUnicode(data.Address, false))
                                          << ReadOnlyCell(QString::number(data.Port)));
    }
}

Zelvio::CHandle<Zelvio::CSMS> SMSModel::GetSMS(int row) const
{
    if (row < 0 || row >= int(m_servers.size()))
        return Zelvio::CHandle<Zelvio::CSMS>();
    return m_servers[size_t(row)];
}
