#pragma once

#include "DeviceConfig/AlarmRows.h"
#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

// The Exception row: for each exception type the device knows, whether it
// sounds, reports to the centre, mails and triggers alarm outputs, and
// which. The type on screen is stored into the edited record when another
// is chosen and before a save.
class CDeviceExceptionPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceExceptionPage(const Context& context);

    void FirstSelection() override;
    void Store() override { SetDeviceInfo_Exception(); }
    void Save() override { SaveDeviceInfo_Exception(); }
    bool HasPendingChanges() const override { return m_exception.Differs(); }

    int GetDeviceConfig_Exception();
    void ShowDeviceInfo_Exception();
    void ShowExceptionAction(int type);
    void SetDeviceInfo_Exception();
    int SaveDeviceInfo_Exception();

    ConfigRecord<CORLINK_EXCEPTION_V30>& Record() { return m_exception; }

public slots:
    void GetExceptionType(int index);
    void SetExceptionAlarmOutState();

private:
    std::vector<AlarmRows::ActionBox> Actions() const;

    ConfigRecord<CORLINK_EXCEPTION_V30> m_exception;
    std::vector<AlarmRows::Row> m_rows;
    unsigned m_uCurrentType = 0;
};
