#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

class CTableView;

// "Copy to": the other channels of the Schedule row to tick; the caller
// fills the table and reads the ticked rows' user data once accepted.
class NVRScheCopy : public CSettingsDialog {
    Q_OBJECT
public:
    explicit NVRScheCopy(QWidget* parent);

    CTableView* Table() const { return m_pTable; }
    // The user data of the ticked rows, in table order.
    QList<int> Checked() const;

public slots:
    void SlotSettings();

private:
    CTableView* m_pTable = nullptr;
};
