#pragma once

#include "MainViewBusiness/CVoiceTalkFrame.h"
#include "MainViewBusiness/LiveViewStateTypes.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QWidget>
#include <QString>

#include <memory>

class CPreviewStreamMgr;
class CSoundTalkMgr;

// The frame of a live video window: it owns the preview of its camera
// (through its preview bridge) and its view of the voice talk. A plain
// widget: it draws no frame, and a frame's constructor matches the whole
// style sheet against it, which 64 windows pay at every start.
class CBasePreviewPlayFrame : public QWidget, public CVoiceTalkFrame {
    Q_OBJECT
public:
    explicit CBasePreviewPlayFrame(QWidget* parent = nullptr);
    ~CBasePreviewPlayFrame() override;

    // The camera of the running preview; empty while none runs.
    Zelvio::CHandle<Zelvio::CStream> GetHStream() const override;
    void SetHStream(const Zelvio::CHandle<Zelvio::CStream>& camera);
    // The operation logs and the notice of the preview's last finished
    // recording file; nothing while none has finished.
    void SetPreviewRecordFinishFile();
    void SetVoiceTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh) override;
    virtual void FilterFunctionByChannelType() {}
    bool IsMouseInWnd() const;

    long GetRecordStartTime() const { return m_lRecordStartTime; }
    void SetRecordStartTime(long time) { m_lRecordStartTime = time; }
    QString GetRecordFileName() const { return m_strRecordFileName; }
    void SetRecordFileName(const QString& name) { m_strRecordFileName = name; }

    CPreviewStreamMgr* GetPreviewStreamMgr() const { return m_pPreviewStreamMgr.get(); }
    CSoundTalkMgr* GetSoundTalkMgr() const { return m_pSoundTalkMgr.get(); }

signals:
    void SignalUpdateTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType stateVoice, uint uStreamLsh);

protected:
    QString m_strRecordFileName;
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    long m_lRecordStartTime = 0;
    std::unique_ptr<CPreviewStreamMgr> m_pPreviewStreamMgr;
    std::unique_ptr<CSoundTalkMgr> m_pSoundTalkMgr;
};
