#pragma once

#include "Frame/CBaseFrame.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

class QLabel;

// The camera configuration page. For now it only keeps the camera it was
// switched to and names it; its settings come with the page's own work.
class CStreamConfig : public CBaseFrame {
    Q_OBJECT
public:
    explicit CStreamConfig(QWidget* parent = nullptr);

    FrameType GetType() override;
    void ChangeToStream(const Zelvio::CHandle<Zelvio::CStream>& camera);
    Zelvio::CHandle<Zelvio::CStream> GetCurrentStream() const { return m_hStream; }
    QString GetStreamName() const;

private:
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    QLabel* m_pNameLabel = nullptr;
};
