#pragma once

#include "NVRConfig/CNVRConfigPage.h"

// The General row: the NVR's name and number from its device record, read
// when the window opened; the name is the one field the user edits.
class CNVRGeneralPage : public CNVRConfigPage {
    Q_OBJECT
public:
    explicit CNVRGeneralPage(const Context& context);

    void FirstSelection() override;
    void Store() override;
    void Save() override;
    bool HasPendingChanges() const override;
    bool Check() override;

private:
    void ShowDeviceInfo_General();
    void SetDeviceInfo_General();
};
