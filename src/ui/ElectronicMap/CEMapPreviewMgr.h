#pragma once

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QList>
#include <QPair>
#include <QObject>
#include <QPoint>
#include <QPointer>

class CCameraNode;
class CEMapPreviewPlayDlg;
class QGraphicsItem;
class QWidget;

// The pool of the map's pop-up live windows: at most four play at once, a
// camera keeps its one window, a fifth camera closes the oldest, and a
// closed window is reused. Windows are children of the page and live as
// long as it does. GUI thread.
class CEMapPreviewMgr : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 4;
    using HStream = Zelvio::CHandle<Zelvio::CStream>;

    explicit CEMapPreviewMgr(QObject* parent = nullptr);

    void SetEMapWnd(QWidget* page);
    bool IsHotspotPreview(CCameraNode* item) const;
    void UpdatePreviewTitle(const HStream& camera, const QString& title);
    // The old camera's window shows the new camera; nothing for a camera
    // without window or an empty new one.
    void UpdatePreivewStream(const HStream& oldCamera, HStream& newCamera, const QString& title);
    void CloseRemovedCamera(HStream camera);
    void ShowAllPlayingWnd();
    void HideAllWnd();
    void CloseAllWnd();

    const QList<CEMapPreviewPlayDlg*>& Pool() const { return m_lstPlayWnd; }
    const QList<HStream>& PlayingOrder() const { return m_lstPlaying; }
    CEMapPreviewPlayDlg* WindowOf(const HStream& camera) const;

public slots:
    void StartToPreview(QGraphicsItem* cameraItem, QPoint where);
    void PlayWndClosed();
    void ClearCameraNode(QGraphicsItem* cameraItem);

private:
    CEMapPreviewPlayDlg* FindNoUsedPreviewWnd();
    void Forget(const HStream& camera);

    QList<CEMapPreviewPlayDlg*> m_lstPlayWnd;
    QList<HStream> m_lstPlaying;
    // The window of each camera of the playing order (handles have no order).
    QList<QPair<HStream, CEMapPreviewPlayDlg*>> m_mapPlayWnd;
    QPointer<QWidget> m_pEMapWnd;
};
