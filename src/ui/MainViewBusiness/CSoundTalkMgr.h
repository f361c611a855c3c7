#pragma once

#include "LiveViewStateTypes.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// One play frame's view of the process's voice talk: starts, stops and asks
// about talk with a camera's device, and passes every talk state of the
// camera the frame shows to the frame on the GUI thread. Every frame has one
// and all observe the one controller.
class CSoundTalkMgr : public QObject, public Zelvio::CObserver {
    Q_OBJECT
public:
    // The frame (a CVoiceTalkFrame widget) is not owned; it parents the
    // error messages.
    explicit CSoundTalkMgr(QWidget* frame);
    ~CSoundTalkMgr() override;

    bool IsVoiceTalk(const Zelvio::CHandle<Zelvio::CStream>& camera);
    // A failure is shown as notice and event.
    bool StartVoiceTalk(const Zelvio::CHandle<Zelvio::CStream>& camera);
    // Stops the talk only when it is this camera's.
    void StopVoiceTalk(const Zelvio::CHandle<Zelvio::CStream>& camera);

    // On the notifying thread: the state and the talking camera's row key
    // (all bits set when the controller has no camera) go into the signal.
    void Update() override;

signals:
    void SignalUpdateTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh);

public slots:
    void OnUpdateTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh);

private:
    QPointer<QWidget> m_pFrame;
};
