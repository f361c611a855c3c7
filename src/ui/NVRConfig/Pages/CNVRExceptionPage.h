#pragma once

#include "CNVRRecordsPage.h"

// The Exception row: for "Network Broken" and "Illegal Access", whether the
// NVR sounds a warning and tells the center. Only those two action bits of
// each type's entry are the page's.
class CNVRExceptionPage : public CNVRRecordsPage {
    Q_OBJECT
public:
    explicit CNVRExceptionPage(const Context& context);

    void FirstSelection() override;
    void Store() override;
    void Save() override;

public slots:
    void GetExceptionType(int index);

private:
    void ShowExceptionAction(int type);
    // The two boxes into the shown type's entry.
    void SetDeviceInfo_Exception();

    int m_iExceptionType = 0;
};
