#include "DiskDialogChannels.h"

#include "RecordView.h"

#include "InfoMgr/CapabilitySet/IPParametersRecord.h"

#include <limits>

namespace {

// The IP device byte of IP channel k: the stream-source entry's byte 5.
constexpr size_t kStreamModeOffset = 19028;
constexpr size_t kIpDeviceOffset = kStreamModeOffset + 5;
constexpr size_t kStreamModeBytes = 496;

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
    for (int k = 0; k < 64; ++k) {
        const size_t entry = kStreamModeBytes * size_t(k);
        const int64_t channel = Zelvio::DigitalChannelIndex(*ipParameters, k);
        if (channel > std::numeric_limits<int>::max())
            break;
        if (record.UInt(kIpDeviceOffset + entry, 1) != 0
            || (anySource && record.UInt(kStreamModeOffset + entry, 1) != 0))
            channels.push_back({ ipPrefix + QString::asprintf("%02d", k + 1), int(channel) });
    }
    return channels;
}
