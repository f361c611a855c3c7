#pragma once

#include "InfoMgr/SMSMgr/CSMS.h"
#include "Public/CHandle.h"

#include <QStandardItemModel>

#include <vector>

class QTreeView;

// The stream-media servers: name, address and port, in the manager's order.
class SMSModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit SMSModel(QTreeView* parent = nullptr);
    ~SMSModel() override;

    void Reload();
    Zelvio::CHandle<Zelvio::CSMS> GetSMS(int row) const;

private:
    std::vector<Zelvio::CHandle<Zelvio::CSMS>> m_servers;
};
