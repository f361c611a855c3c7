#pragma once

#include <corlink/Corlink.h>

#include <QString>

#include <vector>

// A channel as the disk dialogs list it: its name and its slot in the
// 64-entry channel tables (channel number minus 1; 64 and above have none).
struct DiskDialogChannel {
    QString name;
    int slot;
};

// The analog channels, then the IP channels bound to an IP device (or, with
// anySource, also those with a stream source of another kind), named by the
// two translated prefixes and their number from 01 ("Camera 01",
// "IP Camera 03"). Without IP parameters, only the analog channels.
std::vector<DiskDialogChannel> ListDiskDialogChannels(int analogCount, const CORLINK_IPPARACFG_V40* ipParameters,
                                                      const QString& analogPrefix, const QString& ipPrefix,
                                                      bool anySource = false);
