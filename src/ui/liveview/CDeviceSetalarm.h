#pragma once

#include "Dialog/CBaseDialog.h"

class CTableView;
class QStandardItemModel;
class QTabWidget;

// The modal "Device Setalarm" dialog: which devices (tab "DVR") and NVRs
// (tab "NVR") the alarm centre keeps armed. Confirm arms or disarms only the
// rows whose check box differs from the state read at opening; each row keeps
// the id it was built from, so a list that changed meanwhile cannot make a
// row act on another device. Without the device management right the rows
// are shown read-only and Confirm is off.
class CDeviceSetalarm : public CBaseDialog {
    Q_OBJECT
public:
    // Column 0 of a row: the device or NVR id read at opening.
    static constexpr int kIdRole = Qt::UserRole + 1;
    // Column 1: armed at opening.
    static constexpr int kArmedRole = Qt::UserRole;

    explicit CDeviceSetalarm(QWidget* parent = nullptr);
    ~CDeviceSetalarm() override;

    QTabWidget* TabWidget() const { return m_pTabWidget; }
    QStandardItemModel* DeviceItems() const { return m_pDeviceItems; }
    QStandardItemModel* NVRItems() const { return m_pNVRItems; }
    CTableView* DeviceTable() const { return m_pDeviceTable; }
    bool CanChange() const { return m_bCanChange; }

public slots:
    void OnClickOk();

private:
    void InitModel();
    void InitDevAlarmInfo();
    QWidget* MakeTab(CTableView*& table, QStandardItemModel* items);

    QTabWidget* m_pTabWidget = nullptr;
    CTableView* m_pDeviceTable = nullptr;
    CTableView* m_pNVRTable = nullptr;
    QStandardItemModel* m_pDeviceItems = nullptr;
    QStandardItemModel* m_pNVRItems = nullptr;
    bool m_bCanChange = false;
};
