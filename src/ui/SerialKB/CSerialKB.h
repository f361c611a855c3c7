#pragma once

#include "CKBMsgProcThread.h"

#include "Public/CSingleton.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The control keyboard: its port, the receiver of its messages and the
// window under which its notices appear. No serial port is opened here: the
// keyboard's messages come through the device SDK's keyboard callback, which
// OpenSerialKB registers with the receiver as its user pointer.
class CSerialKB : public Zelvio::CSingleton<CSerialKB> {
public:
    CSerialKB();
    ~CSerialKB();

    // Whether the port is the keyboard's own (-1); registers the callback.
    bool OpenSerialKB(int port);
    // Takes the callback away; no message arrives afterwards. Calls the SDK
    // only when the callback is set, so a second close costs nothing.
    void CloseSerialKB();
    void SetParentWnd(QWidget* parent) { m_pParent = parent; }
    QWidget* GetParentWnd() const { return m_pParent; }
    void ShowKBMsg(const QString& text);

    CKBMsgProcThread* Receiver() { return &m_kbMsgProcThread; }

private:
    int m_iPort = -1;
    bool m_bCallbackSet = false;
    CKBMsgProcThread m_kbMsgProcThread;
    QPointer<QWidget> m_pParent;
};

// The keyboard message callback: command 1324 becomes event 1106 posted to
// user (the keyboard's receiver); 1 when posted, 0 for other commands.
int g_MsgCallBack_TVX(unsigned command, unsigned action, unsigned number, unsigned extra, char* code, char* param,
                      void* user);
