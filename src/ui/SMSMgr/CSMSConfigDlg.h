#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "InfoMgr/SMSMgr/CSMS.h"
#include "Public/CHandle.h"

#include <QMap>
#include <QPair>

#include <memory>

class GroupComboModel;
class QAbstractItemModel;
namespace Ui {
class SMSConfigUi;
}

// A stream-media server's own ports, read from it and sent back, and the
// cameras of the groups that are played through it. The ports are checked
// before any camera is stored; ticks stay per camera while the operator
// moves between groups.
class CSMSConfigDlg : public CSettingsDialog {
    Q_OBJECT
public:
    // The port the client reaches every server's control on.
    static constexpr unsigned short kPrivatePort = Zelvio::CSMS::QUERY_PORT;
    static constexpr int kMinPoolInterval = 200;

    CSMSConfigDlg(const Zelvio::CHandle<Zelvio::CSMS>& server, QWidget* parent);
    ~CSMSConfigDlg() override;

    // (group row, camera row under it) -> played through this server.
    using ChannelMap = QMap<QPair<int, int>, bool>;

public slots:
    void accept() override;
    void GroupComboSelected(int index);

private:
    struct Ports {
        unsigned short listen = 0, upper = 0, lower = 0;
    };
    void ShowChannel();
    void AddCamerasToTable(QAbstractItemModel* model, const QModelIndex& group);
    void GetGroupChannel();
    bool IsChanged();
    bool CheckPorts();
    void StoreCameras();
    Ports TypedPorts() const;
    QString ServerName() const;
    unsigned int ServerKey() const;

    int m_nGroupIndex = -1;
    std::unique_ptr<Ui::SMSConfigUi> m_pUi;
    Zelvio::CHandle<Zelvio::CSMS> m_hSMS;
    GroupComboModel* m_pGroupComboModel = nullptr;
    ChannelMap m_mapChannel;
    // What the stored records said when each group was first shown.
    ChannelMap m_mapStored;
};
