#pragma once

#include "FrameType.h"

#include <QFrame>

// Every page of the main window. A page registers itself with the page
// registry while it exists; closing its tab only hides it. A page the start
// makes may leave its form until it is first shown or asked for (FormLater):
// the start then pays for the page, not for its widgets.
class CBaseFrame : public QFrame {
    Q_OBJECT
public:
    using FrameType = qZelvio::struFrameTypeData::FrameType;
    struct FormLater {};

    explicit CBaseFrame(QWidget* parent = nullptr);
    CBaseFrame(QWidget* parent, FormLater);
    ~CBaseFrame() override;

    // False until a page made with FormLater has made its form.
    bool IsFormMade() const { return !m_bFormLater; }
    // Made while the page is still hidden, so the form shows with it; a
    // page shown with its parent passes here too.
    void setVisible(bool visible) override;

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
    // The form of a page made with FormLater, made once; nothing for the others.
    void EnsureForm();
    // What a page made with FormLater makes there.
    virtual void MakeForm() {}

    bool m_bVisibled = false;

private:
    bool m_bFormLater = false;
};
