#pragma once

#include "UiVydrDeviceInfo.h"

#include "Dialog/CBaseDialog.h"

#include <QList>
#include <QModelIndex>
#include <QString>

#include <memory>

class DeviceModel;
class NVRModel;
class QtVydrItemModel;
struct tagVYDR_DEVICE_INFO;
namespace Ui {
class VydrClassUi;
}

// The devices that answer on the local network: a live table fed by the
// LAN search's reports, the details of one, a change of its network
// parameters, the restore of its default password and the pick of devices
// to add. The search runs from construction until the dialog finishes.
class QtVydr : public CBaseDialog {
    Q_OBJECT
public:
    enum Filter { DeviceFilter = 1, NvrFilter = 2 };

    QtVydr(Filter filter, QWidget* parent);
    ~QtVydr() override;

    bool NeedFilter(unsigned int devType) const;
    bool GetVydrDeviceInfo(UiVYDR_DEVICE_INFO& info, const char* serial) const;
    void UpdateDeviceTable(int row, const char* serial, const char* ip, const char* typeText, int port,
                           const char* startTime);
    void DeviceTableClicked(int row, int column);
    void EnableRightInfo(bool enable);
    void initialUI();

    QtVydrItemModel* ItemModel() const { return m_pItemModel; }
    const QList<UiVYDR_DEVICE_INFO>& DeviceList() const { return m_strDeviList; }

    // Read by the opener after exec() returned Accepted.
    QList<UiVYDR_DEVICE_INFO> m_selectDevList;

    // Runs the dialog titled "Online Device" for the device pages; the picked
    // devices, none when it was cancelled.
    static QList<UiVYDR_DEVICE_INFO> PickOnlineDevices(Filter filter, QWidget* parent);

signals:
    void CancleBtn_Clicked();
    void SelectDevBtn_Clicked();

public slots:
    void OnDeviceTableClicked(const QModelIndex& index);
    void OnModifyNetPara();
    void OnDefaultPassword();
    void OnManualUpdate();
    void OnCancel();
    void OnSelectDev();
    void OnDeviceOnline(const UiVYDR_DEVICE_INFO& dev_info);
    void OnDeviceUpdate(const UiVYDR_DEVICE_INFO& dev_info);
    void OnDeviceOffline(QString strDeviceID);
    void SortTable(int iIndex);
    bool DeviceIsAdded(const char* pszSerial) const;
    void OnStopVydr();

protected:
    void customEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Exactly one selected row, or -1.
    int SingleSelectedRow() const;
    void ShowTip(QWidget* field, const QString& text);
    void Toast(const QString& text);
    void ToastAndEvent(const QString& text);

    std::unique_ptr<Ui::VydrClassUi> m_pUi;
    QtVydrItemModel* m_pItemModel = nullptr;
    QList<UiVYDR_DEVICE_INFO> m_strDeviList;
    Filter m_filter;
    DeviceModel* m_pDeviceModel = nullptr;
    NVRModel* m_pNvrModel = nullptr;
    bool m_bSearching = false;
};

// The search library's callback: copies the report and posts it to the
// dialog given as user data; it touches nothing else.
void VydrDataCallBack(const tagVYDR_DEVICE_INFO* info, void* user);
