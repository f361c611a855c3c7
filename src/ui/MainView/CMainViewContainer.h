#pragma once

#include "CMainViewContainerHost.h"
#include "CMainViewMulit.h"

#include "Public/CHandle.h"

#include <QPoint>
#include <QPointer>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

class CMainviewGroupModel;
class CPreviewPlayWnd;
class CPTZControlWnd;
class CStreamStateWnd;
class QDate;
class QWidget;

namespace Zelvio {
class CStream;
}

// The four live-view pages and the 64 play windows they share: windows are
// made once and lent to the open pages (64; 32 + 32; 32 + 16 + 16; 16 each).
// Every question about a camera across all windows comes here. GUI thread.
// Made by the client at start and torn down before the main window goes, so
// no widget outlives the GUI; the next client run makes it again.
class CMainViewContainer : public CMainViewContainerHost {
public:
    CMainViewContainer();
    ~CMainViewContainer();
    CMainViewContainer(const CMainViewContainer&) = delete;
    CMainViewContainer& operator=(const CMainViewContainer&) = delete;

    // The running client's container, null outside a client run.
    static CMainViewContainer* Get();
    static CMainViewContainer* Create();
    // Stops all work, takes the windows back and deletes them with the state
    // window; the pages are the main window's and go with it.
    static void Teardown();

    CMainViewMulit* GetMainView(int type) const;
    static int GetMainViewIndex(int type);
    CMainViewMulit* OpenMainView(int type);
    void CloseMainView(int type);
    bool CanOpenMainView(int type, bool& cycling) const;
    int GetMaxPlayWndMainViewIndex() const;
    int GetOpenedMainViewCount() const;
    static int GetPlayWndCount(int opened, int k);

    int GetPlayWndIndex(const QWidget* window) const;
    int GetMainViewIndexByPlayWndID(int id) const;
    int PlayWndIDToPosIndex(int id) const;
    int PlayWndPosIndexToID(int position) const;
    int MoveSelectPlayWndToNext(int id, int direction);
    bool ExchangePreview(int id1, int id2);
    void SetPlayWndScale(int scale);
    void SetCurrentDate(const QDate& date);
    CPreviewPlayWnd* GetPlayWnd(int id) const;

    bool IsStreamNormalPreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    bool IsStreamCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    bool IsCyclePreview() const;
    void StopStreamPreview(const Zelvio::CHandle<Zelvio::CStream>& camera, bool stopCycle);
    void StopStreamNormalPreview(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void StopStreamCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void StopAllCycle();
    void StopAllWorking();
    void SetStreamStopPreviewState(unsigned int) {}
    QPoint GetStreamStatePos(CMainViewMulit* page);
    CStreamStateWnd* GetStreamStateWnd() const { return m_pStreamStateWnd; }
    void SetMemNotEnoughStopPlay();
    void SaveState() {}
    void RestoreState() {}

    // CMainViewContainerHost
    bool IsStateSaved() const override { return m_bStateSaved; }
    bool IsPlayWndInCyclePreview(int id) const override;
    QStandardItem* GetStreamItem(const Zelvio::CHandle<Zelvio::CStream>& camera) const override;
    void UpdateStreamIcon(const Zelvio::CHandle<Zelvio::CStream>& camera) override;
    void SetStreamRecordState(bool recording, unsigned int streamLsh) override;
    bool IsStreamPreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const override;
    bool IsStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) const override;
    void StopStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) override;

    bool m_bStateSaved = false;

private:
    // The pages belong to the main window, which may delete them first.
    std::vector<QPointer<CMainViewMulit>> m_vecViews;
    std::array<CPreviewPlayWnd*, 64> m_playWnds{};
    CPTZControlWnd* m_pPTZWnd = nullptr;
    CStreamStateWnd* m_pStreamStateWnd = nullptr;
    CMainviewGroupModel* m_pGroupModel = nullptr;
    CMainViewMulit* m_pStatePage = nullptr;
};
