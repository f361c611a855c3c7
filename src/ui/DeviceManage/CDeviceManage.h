#pragma once

#include "Frame/CBaseFrame.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CHandle.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QString>

#include <memory>

class CImportReporter;
class DeviceModel;
class QSortFilterProxyModel;
namespace Ui {
class CDeviceManageClass;
}

// Page 9: every stored device in a table with a search box. Devices are
// added (one, or a LAN batch), modified, removed, configured and upgraded
// from here; a single add may import the device's cameras into the group
// named after it. Each handler checks its right itself, not only through
// its button. GUI thread.
class CDeviceManage : public CBaseFrame {
    Q_OBJECT
public:
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;

    static constexpr int kMaxDevices = 256;
    static constexpr int kUpgradeColumn = 3;

    explicit CDeviceManage(QWidget* parent = nullptr);
    // Its form waits for the page's first showing or use.
    CDeviceManage(QWidget* parent, FormLater later);
    ~CDeviceManage() override;

    FrameType GetType() override { return FrameType::DeviceManagement; }
    void OnUpdate() override;

    void AddDevice(const QString& ip, const QString& port);
    void InitFrame();
    void ImportDeviceToGroup(unsigned int deviceLsh);
    HGroup CreatDeviceGroup(QString name);
    bool IsEnableImport(HGroup group);

    QSortFilterProxyModel* Proxy() const { return m_pProxy; }
    // Where the import's texts go; null gives the screen's notices back.
    void SetReporter(CImportReporter* reporter) { m_pReporter = reporter; }

public slots:
    void on_m_pAddBtn_clicked();
    void on_m_pModifyBtn_clicked();
    void OnDoubleClicked(const QModelIndex& index);
    void on_m_pRemoveBtn_clicked();
    void on_m_pConfigBtn_clicked();
    void OnShowVYDR();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnClickAction(const QModelIndex& index);
    void OnSearchDev(const QString& text);
    void OnSortTable(int section);

protected:
    void MakeForm() override;

private:
    DeviceModel* Devices() const;
    HDevice CurrentDevice() const;
    HDevice DeviceAt(const QModelIndex& proxyIndex) const;
    void SetCurrentRow(int proxyRow);
    // Logs the device in when it is not; a device still on the factory
    // password is asked for a new one.
    bool LoginDevice(const HDevice& device);
    static bool MayManage();
    static QString NickName(const HDevice& device);

    std::unique_ptr<Ui::CDeviceManageClass> m_pUi;
    QSortFilterProxyModel* m_pProxy = nullptr;
    CImportReporter* m_pReporter = nullptr;
};
