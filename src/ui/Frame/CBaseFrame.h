#pragma once

#include "FrameType.h"

#include <QFrame>

// Every page of the main window. A page registers itself with the page
// registry while it exists; closing its tab only hides it.
class CBaseFrame : public QFrame {
    Q_OBJECT
public:
    using FrameType = qZelvio::struFrameTypeData::FrameType;

    explicit CBaseFrame(QWidget* parent = nullptr);
    ~CBaseFrame() override;

    // Whether the page stands in a tab of some page frame.
    void SetVisibled(bool visibled) { m_bVisibled = visibled; }
    bool GetVisible() const { return m_bVisibled; }

    virtual FrameType GetType() = 0;
    // Right before the page's tab is inserted into a frame.
    virtual void ShowInTab() {}
    // False keeps the tab open, also when its frame window closes.
    virtual bool IsClose() { return true; }
    // False: preview or playback runs, a user switch must stop it first.
    virtual bool IsEnableSwitch() { return true; }
    virtual void OnUpdateBeforeSwitchUser() {}
    // After the current user changed; pages also call it to refresh.
    virtual void OnUpdate() {}
    // Once, when the program closes.
    virtual void OnClose() {}
    virtual void StopWorking() {}

protected:
    bool m_bVisibled = false;
};
