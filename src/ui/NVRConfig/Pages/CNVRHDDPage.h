#pragma once

#include "CNVRRecordsPage.h"

#include <QString>

// The HDD row: the NVR's disks with number, drive letter, capacity, free
// space, status and type, each with a box to pick it. The disk groups are
// read with them and not shown. Nothing to save.
class CNVRHDDPage : public CNVRRecordsPage {
    Q_OBJECT
public:
    static constexpr int kMaxDisks = 33;

    explicit CNVRHDDPage(const Context& context);

    void FirstSelection() override;

    // The texts of a status and a type code, empty for an unknown one.
    static QString StatusText(uint32_t status);
    static QString TypeText(uint32_t type);

private:
    void ShowDeviceInfo_HDD();
};
