#pragma once

#include "CChannelPTZState.h"

#include "Public/CHandle.h"

#include <QMap>
#include <QObject>

class CPTZControlWnd;

namespace Zelvio {
class CChannel;
}

// The process-wide list of PTZ panels by the channel of their camera, so a
// change one panel makes reaches every panel of that channel
// (Zelvio::CSingleton<CPTZMgr>::Instance()). GUI thread only, no lock.
class CPTZMgr : public QObject {
public:
    CPTZMgr() = default;
    ~CPTZMgr() override;

    // False for a null panel or one without a channel.
    bool AddList(CPTZControlWnd* panel);
    bool RemoveList(CPTZControlWnd* panel);
    bool ContainWnd(CPTZControlWnd* panel) const;
    // Every registered panel of from's channel, from included, synchronously.
    void UpdateState(CPTZControlWnd* from, CChannelPTZState state, int index);

private:
    QMap<CPTZControlWnd*, Zelvio::CHandle<Zelvio::CChannel>> m_panels;
};
