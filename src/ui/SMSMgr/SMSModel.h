#pragma once

#include "InfoMgr/SMSMgr/CSMS.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QStandardItemModel>

#include <vector>

class QTreeView;

// The shared list of the stream-media servers: nick name (with the key) and
// address (with its sort form), in the manager's order. Rows
// change only through AddSMS, ModifySMS and RemoveSMS, which the dialogs
// and the page call after each change; the server links are observed, but
// a notice changes nothing. GUI thread.
class SMSModel : public QStandardItemModel, public Zelvio::CObserver {
    Q_OBJECT
public:
    using HSMS = Zelvio::CHandle<Zelvio::CSMS>;

    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kSortRole = Qt::UserRole + 202;

    explicit SMSModel(QTreeView* parent = nullptr);
    ~SMSModel() override;

    void Update() override {}

    HSMS GetSMS(int row) const;
    void AddSMS(const HSMS& server);
    bool ModifySMS(const HSMS& server);
    bool RemoveSMS(int row);

    // A copy of the server's record taken under its lock; an empty handle
    // gives the empty record (key -1).
    static Zelvio::tagSMSData Record(const HSMS& server);
    // The sort form of an address: three digits a part for an IPv4
    // address, else the text itself.
    static QString AddressSortKey(const QString& address);

private:
    void SetTexts(int row, const Zelvio::tagSMSData& data);

    std::vector<HSMS> m_vecSMS;
};
