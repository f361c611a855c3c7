#pragma once

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QObject>

class CStreamConfig;
class Ui_CStreamConfigClass;
struct CStreamConfigState;

// A camera a page reads from or writes to: its handle, the SDK user id of its
// device and its channel number.
struct StreamConfigTarget {
    Zelvio::CHandle<Zelvio::CStream> camera;
    int userId = -1;
    int channel = -1;
};

// The logic of one of the camera configuration page's nine pages: its
// records (an edited and an as-read copy of each) and its rules. The frame
// reads a page once per current camera, asks it whether it changed before
// it is left, and runs its save. A page connects its own widgets in its
// constructor. Everything runs on the GUI thread.
class CStreamConfigPage : public QObject {
    Q_OBJECT
public:
    struct Context {
        CStreamConfig& frame;
        Ui_CStreamConfigClass& ui;
        CStreamConfigState& state;
    };
    // What the common save of a page writes to the log and reports.
    struct SaveRules {
        int copyKind = -1;  // -1: the page copies to no other camera
        Zelvio::tagOperationLog::LogTypeEnum logType = Zelvio::tagOperationLog::LogTypeEnum(0);
        const char* logText = nullptr;  // in the page's translation context
        const char* failureText = nullptr;
    };

    CStreamConfigPage(const Context& context, int number);
    ~CStreamConfigPage() override;

    int Number() const { return m_number; }

    // Both copies of every record zeroed, as when a camera becomes current.
    virtual void Clear() {}
    // The page's records from the current camera into both copies.
    virtual void Read(const StreamConfigTarget& current) { (void)current; }
    // The edited copies into the widgets.
    virtual void Show() {}
    // The widgets into the edited copies.
    virtual void Capture() {}
    // The current camera's live picture has started.
    virtual void PreviewStarted() {}
    // The page's drawing was set up: its stored areas go to the preview.
    virtual void ToPreview() {}
    // Whether the edited copies differ from the as-read ones.
    virtual bool Differs() const { return false; }
    // The as-read copies over the edited ones.
    virtual void Restore() {}

    // The page's Save button: the common save with the page's rules.
    virtual void Save();
    virtual SaveRules Rules() const { return {}; }
    // The edited copies to the current camera; what was written without
    // failure becomes the as-read copy. False when any write failed.
    virtual bool WriteCurrent(const StreamConfigTarget& current)
    {
        (void)current;
        return true;
    }
    // The edited settings to a chosen camera; false when a write failed.
    virtual bool CopyTo(const StreamConfigTarget& chosen)
    {
        (void)chosen;
        return true;
    }

protected:
    CStreamConfig& m_frame;
    Ui_CStreamConfigClass& m_ui;
    CStreamConfigState& m_state;

private:
    const int m_number;
};
