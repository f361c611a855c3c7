#pragma once

#include <QString>

#include <cstdint>

// Room on the disk that will receive a recording or a picture, and the
// client's folders and display settings that the pages ask for. Never throw,
// never show anything; any thread.

// Results of a space check; 2 and 3 are also the interface error codes
// whose texts the callers show.
enum HDSpaceResult : uint8_t { HDSpaceEnough = 0, HDSpaceNotEnough = 2, HDSpaceUnknown = 3 };

constexpr unsigned long long kVideoMinFreeSpace = 2147483648ull;   // 2 GiB
constexpr unsigned long long kPictureMinFreeSpace = 536870912ull;  // 512 MiB

// The folder whose volume is examined: the folder made absolute (a relative
// one lies in the application directory) or, when it does not exist yet,
// its nearest existing ancestor.
QString GetHDSpaceVolume(const QString& folder);

bool GetHDSpace(QString const& folder, unsigned long long& total, unsigned long long& free);
// Free space at or above the minimum is enough.
uint8_t CheckHDSpace(QString const& folder, unsigned long long minimum);
// An empty folder means the configured video (picture) folder.
uint8_t CheckVedioSpace(QString const& folder);
uint8_t CheckSnapshotSpace(QString const& folder);

QString GetRecordPath();
QString GetSnapshotPicPath();
bool IsBestPictureQuality();
// Whether the play windows show their floating tool bars (Setup.xml).
bool IsShowPlayWndToolsBar();
