#include "DiskDialogChannels.h"

#include "RecordView.h"

namespace {

// The IP device byte of IP channel k: the stream-source entry's byte 5.
constexpr size_t kStreamModeOffset = 19028;
constexpr size_t kIpDeviceOffset = kStreamModeOffset + 5;
constexpr size_t kStreamModeBytes = 496;
constexpr size_t kFirstIpChannelOffset = 16;

}  // namespace

std::vector<DiskDialogChannel> ListDiskDialogChannels(int analogCount, const CORLINK_IPPARACFG_V40* ipParameters,
                                                      const QString& analogPrefix, const QString& ipPrefix,
                                                      bool anySource)
{
    std::vector<DiskDialogChannel> channels;
    for (int i = 0; i < analogCount; ++i)
        channels.push_back({ analogPrefix + QString::asprintf("%02d", i + 1), i });
    if (!ipParameters)
        return channels;
    const RecordView record = RecordView::Of(*ipParameters);
    const int first = record.Int(kFirstIpChannelOffset, 4);
    for (int k = 0; k < 64; ++k) {
        const size_t entry = kStreamModeBytes * size_t(k);
        if (record.UInt(kIpDeviceOffset + entry, 1) != 0
            || (anySource && record.UInt(kStreamModeOffset + entry, 1) != 0))
            channels.push_back({ ipPrefix + QString::asprintf("%02d", k + 1), first + k - 1 });
    }
    return channels;
}
