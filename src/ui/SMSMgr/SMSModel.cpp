#include "SMSModel.h"

#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <QTreeView>

namespace {

QStandardItem* Cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

}  // namespace

SMSModel::SMSModel(QTreeView* parent) : QStandardItemModel(parent)
{
    setColumnCount(3);
    const QString headers[] = {tr("Name"), tr("IP"), tr("Port")};
    for (int column = 0; column < 3; ++column) {
        setHeaderData(column, Qt::Horizontal, headers[column]);
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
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
        appendRow(QList<QStandardItem*>() << Cell(qZelvio::ConvertToUnicode(data.Name, false))
                                          << Cell(qZelvio::ConvertToUnicode(data.Address, false))
                                          << Cell(QString::number(data.Port)));
    }
}

Zelvio::CHandle<Zelvio::CSMS> SMSModel::GetSMS(int row) const
{
    if (row < 0 || row >= int(m_servers.size()))
        return Zelvio::CHandle<Zelvio::CSMS>();
    return m_servers[size_t(row)];
}
