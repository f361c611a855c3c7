#pragma once

#include "CClientReaderProperty.h"
#include "CClientWriterProperty.h"

#include "CUiSingleton.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

// The client's top-level windows: live records of the windows of this run
// (which window holds which pages) and the records read from
// "ClientRestore.xml", from which the main window rebuilds the last layout.
// GUI thread only. The one instance is CUiSingleton<ClientRestoreMgr>::Instance().
class ClientRestoreMgr : public CUiSingleton<ClientRestoreMgr> {
public:
    using FrameType = qZelvio::struFrameTypeData::FrameType;

    static const char* const kFileName;  // "ClientRestore.xml"

    ClientRestoreMgr() = default;
    virtual ~ClientRestoreMgr();
    ClientRestoreMgr(const ClientRestoreMgr&) = delete;
    ClientRestoreMgr& operator=(const ClientRestoreMgr&) = delete;

    // Live records.
    void RecordWnd(int id, QWidget* frame, QWidget* topLevel);
    // The frame is not deleted: its destructor is the caller.
    void RemoveWnd(int id);
    void SetCurrentValue(int id, FrameType type);
    // -1 when no record has the id.
    FrameType GetCurrentValue(int id) const;
    // Takes the type out of every list up to and including the id's record,
    // then inserts it there (index clamped).
    void InsertValue(int id, int index, FrameType type);
    void RemoveValue(int id, FrameType type);
    void MoveValue(int id, int from, int to);
    QList<FrameType> Values(int id) const;
    // The id of the first window that holds the type, or -1.
    int FindValue(FrameType type) const;
    QWidget* GetWndById(int id) const;
    QWidget* GetParentWndById(int id) const;
    QWidget* GetWndByValue(FrameType type) const;
    QWidget* GetParentWndByValue(FrameType type) const;

    // The file. A save that cannot write still answers true; a missing or
    // malformed file loads nothing and says so only by the loaded flag.
    bool SaveXml(QString path);
    bool LoadXml(QString path);
    int GetReaderPropertyCount() const { return int(m_vecReader.size()); }
    CClientReaderProperty* GetReaderProperty(int index) const;
    // The same, moved to (0, 0) on screen 0 when it would land on no screen.
    CClientReaderProperty* GetAvailableReaderProperty(int index);
    // Whether a read record holds the type.
    bool IsHasValue(FrameType type) const;
    // y when it lies within the screen's height, else 0.
    int GetYByScreenNum(int screen, int y) const;

    void Clear();

    bool m_bLoaded = false;

private:
    CClientWriterProperty* FindWriter(int id) const;
    CClientWriterProperty* FindWriterByValue(FrameType type) const;

    std::vector<std::unique_ptr<CClientReaderProperty>> m_vecReader;
    std::vector<std::unique_ptr<CClientWriterProperty>> m_vecWriter;
};
