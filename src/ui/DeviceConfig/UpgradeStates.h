#pragma once

// What the SDK's upgrade state query answers, for a device's firmware and
// for its RAID adapter's alike.
enum UpgradeState {
    kUpgradeQueryFailed = -1,
    kUpgradeDone = 1,
    kUpgradeRunning = 2,
    kUpgradeFailed = 3,
    kUpgradeNoAnswer = 4,
    kUpgradeLanguageMismatch = 5,
};

// The SDK takes a firmware path of at most 511 bytes.
constexpr int kFirmwarePathBytes = 511;
