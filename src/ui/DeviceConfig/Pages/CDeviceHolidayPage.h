#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"

class CHolidayTempModel;
class QModelIndex;

// The Holiday row: the device's holiday table, read by its model on the
// first visit, one holiday edited at a time in the holiday dialog, the whole
// table written on a save.
class CDeviceHolidayPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceHolidayPage(const Context& context);

    void FirstSelection() override;
    void Save() override;
    bool HasPendingChanges() const override;

    // Null before the first visit.
    CHolidayTempModel* Model() const { return m_pModel; }

public slots:
    // A row's "Edit" cell: the holiday dialog for that row.
    void OnSlotClickAction(const QModelIndex& index);

private:
    bool ChangePagetoHoliday();
    void SaveDeviceInfo_Holiday();

    CHolidayTempModel* m_pModel = nullptr;
};
