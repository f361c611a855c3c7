#pragma once

#include "LiveViewStateTypes.h"

#include "Public/CObserver.h"

#include <QObject>

namespace Zelvio {
class CPreviewStream;
}

// Owns the live preview of one play frame and hands its states, with the
// row key of its camera, to the GUI thread as a signal. Update runs on the
// notifying thread and touches no widget; receivers connect queued.
class CPreviewStreamMgr : public QObject, public Zelvio::CObserver {
    Q_OBJECT
public:
    CPreviewStreamMgr();
    ~CPreviewStreamMgr() override;

    // The owning frame starts, stops, records and snapshots through it.
    Zelvio::CPreviewStream* GetPreviewStream() const { return m_pPreviewStream; }

    void Update() override;

signals:
    void UpdatePlayStateSig(Zelvio::CObservablePreview::StateType state, unsigned int streamLsh);

private:
    Zelvio::CPreviewStream* m_pPreviewStream = nullptr;
    // A loss is reported once and a reconnection only after a reported
    // loss. Only Update touches it, and the preview serialises those.
    bool m_bConnected = true;
};
