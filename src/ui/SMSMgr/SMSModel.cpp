/*
 * Keeps the server handles in m_vecSMS and their texts in the model's items, with handle i
 * belonging to row i. AddSMS and RemoveSMS change both together, and ModifySMS finds the row by
 * its handle. Texts come from Record, which copies a server's data under its lock, so no lock is
 * held while items change.
 */
#include "SMSModel.h"

#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/ModelCells.h"

#include <QTreeView>

using qZelvio::ReadOnlyCell;

Zelvio::tagSMSData SMSModel::Record(const HSMS& server)
{
    Zelvio::tagSMSData data;
    // A handle without a live link throws, which leaves data at its defaults. The link is declared
    // before the guard, so the mutex is released before the link is.
    try {
        auto sms = server.CurrentLink();
        ZORP_Guard guard(sms->m_mutex);
        data = sms->m_struSMS;
    } catch (const Zelvio::CHandleException&) {
    }
    return data;
}

SMSModel::SMSModel(QTreeView* parent) : QStandardItemModel(parent)
{
    qZelvio::SetListHeaders(this, QStringList{tr("Nick Name"), tr("IP")});
    for (int column = 0; column < 2; ++column)
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    std::vector<HSMS> servers;
    Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance()->GetAllSMSs(servers);
    for (const HSMS& server : servers)
        AddSMS(server);
}

SMSModel::~SMSModel() = default;

QString SMSModel::AddressSortKey(const QString& address)
{
    return qZelvio::ParseIp4(address) ? qZelvio::IPToFullString(address) : address;
}

void SMSModel::SetTexts(int row, const Zelvio::tagSMSData& data)
{
    const QString address = qZelvio::ConvertToUnicode(data.Address, false);
    item(row, 0)->setText(qZelvio::ConvertToUnicode(data.Name, false));
    item(row, 1)->setText(address);
    item(row, 1)->setData(AddressSortKey(address), kSortRole);
}

SMSModel::HSMS SMSModel::GetSMS(int row) const
{
    if (row < 0 || row >= int(m_vecSMS.size()))
        return HSMS();
    return m_vecSMS[size_t(row)];
}

void SMSModel::AddSMS(const HSMS& server)
{
    if (server.Empty())
        return;
    RegisterWith(server.GetLinkObservable());
    m_vecSMS.push_back(server);
    const Zelvio::tagSMSData data = Record(server);
    QStandardItem* name = ReadOnlyCell();
    name->setData(uint(data.LSH), kKeyRole);
    appendRow(QList<QStandardItem*>() << name << ReadOnlyCell());
    // SetTexts writes to both items of the row without a null check, so the row has to be appended
    // first.
    SetTexts(rowCount() - 1, data);
}

// Only rereads the record into the texts; the key set by AddSMS stays. False means the server is
// not in the list.
bool SMSModel::ModifySMS(const HSMS& server)
{
    for (size_t row = 0; row < m_vecSMS.size(); ++row) {
        if (m_vecSMS[row] == server) {
            SetTexts(int(row), Record(server));
            return true;
        }
    }
    return false;
}

bool SMSModel::RemoveSMS(int row)
{
    if (row < 0 || row >= int(m_vecSMS.size()))
        return false;
    // A copy, as the handle is still needed while the server is unregistered and deleted and its
    // place in the vector goes.
    const HSMS server = m_vecSMS[size_t(row)];
    UnregisterWith(server.GetLinkObservable());
    Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance()->Delete(server);
    // The handle goes before the row, so whoever hears rowsRemoved finds vector and rows in step
    // again.
    m_vecSMS.erase(m_vecSMS.begin() + row);
    return removeRows(row, 1);
}
