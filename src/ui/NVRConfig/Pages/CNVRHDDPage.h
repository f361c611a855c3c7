#pragma once

#include "CNVRRecordsPage.h"

#include <QString>

#include <vector>

class CDiskFormatRun;

// The HDD row: the NVR's disks with number, drive letter, capacity, free
// space, status and type, each with a box to pick it for formatting; the
// picked disks are formatted one after another, then the NVR is offered a
// reboot. The disk groups are read with them and not shown. Nothing to save.
class CNVRHDDPage : public CNVRRecordsPage {
    Q_OBJECT
public:
    static constexpr int kMaxDisks = 33;
    // Unanswered progress queries after which a disk counts as failed.
    static constexpr int kSilentPolls = 60;

    explicit CNVRHDDPage(const Context& context);

    void FirstSelection() override;

    // The texts of a status and a type code, empty for an unknown one.
    static QString StatusText(uint32_t status);
    static QString TypeText(uint32_t type);

    CDiskFormatRun* FormatRun() const { return m_pFormatRun; }
    void UpdateHDDInfoAfterFormat(const std::vector<int>& disks);

public slots:
    void FormatHDD();

private:
    void ShowDeviceInfo_HDD();
    void OnFormatFinished(const std::vector<int>& failed);

    CDiskFormatRun* m_pFormatRun = nullptr;
};
