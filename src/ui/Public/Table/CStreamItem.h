#pragma once

#include "InfoMgr/EmapMgr/CHotSpot.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QStandardItem>

#include <atomic>

class CGroupModel;

// The row of one camera in the group trees. It observes its camera through
// the camera's link, which the row's handle keeps alive: the row may go on
// the GUI thread while the camera is being destroyed on another one.
class CStreamItem : public QStandardItem, public Zelvio::CObserver {
public:
    // Tells a camera row from the others without a cast.
    static constexpr int Type = QStandardItem::UserType + 1;

    // The text and tool tip (the camera's name) are the caller's to write,
    // once the row hears its camera: a rename in between is not missed.
    CStreamItem(const Zelvio::CHandle<Zelvio::CStream>& stream, CGroupModel* owner);
    // A row of another tree for the same camera, its roles shared until
    // written; no hot spot.
    CStreamItem(const CStreamItem& like, CGroupModel* owner);
    ~CStreamItem() override;

    int type() const override { return Type; }

    // On the notifying thread: only hands the change to the model.
    void Update() override;

    const Zelvio::CHandle<Zelvio::CStream>& GetStream() const { return m_hStream; }
    const Zelvio::CHandle<Zelvio::CHotSpot>& GetHotSpot() const { return m_hHotSpot; }
    void SetHotSpot(const Zelvio::CHandle<Zelvio::CHotSpot>& spot) { m_hHotSpot = spot; }

    // The camera icon by the channel's state; the disabled one without a
    // channel.
    static QIcon CameraIcon(const Zelvio::CHandle<Zelvio::CStream>& stream);
    static QIcon CameraIcon(bool enabled);

private:
    static bool IsEnabled(const Zelvio::CHandle<Zelvio::CStream>& stream);
    // A row's roles before its name, shared by every row until written.
    static const QStandardItem& Prototype(bool enabled);

    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    Zelvio::CHandle<Zelvio::CHotSpot> m_hHotSpot;
    // Fixed for the row's life: a row taken out for a move still reports.
    std::atomic<CGroupModel*> m_owner;
};
