#pragma once

#include "Dialog/CBaseDialog.h"
#include "MainViewBusiness/RemotePlaybackData.h"

#include <QList>
#include <QPersistentModelIndex>

#include <memory>
#include <vector>

class CPushButton;
class CTableView;
class QLineEdit;
class QStandardItemModel;
class QTimer;

namespace Zelvio {
class CPlaybackFile;
class CPlaybackRemote;
}  // namespace Zelvio

// The tag download list of a live play window in instant playback: one row
// per tag the window's search found, ticked rows downloaded one after the
// other through the window's remote playback, each row showing its state.
// It keeps copies of the tag records of its own and hands the engine
// pointers into them, so that a new search can free its results while a
// download runs; the copies are not replaced before the download ends.
// Closing only hides it. GUI thread.
class CRemoteSearchDownLoad : public CBaseDialog {
    Q_OBJECT
public:
    CRemoteSearchDownLoad(QWidget* parent, bool showFlowControl);
    ~CRemoteSearchDownLoad() override;

    // A null engine detaches the list (the rows stay); a download of the
    // engine it leaves is stopped first, since it reads the list's copies.
    void SetDownloadFiles(std::vector<Zelvio::CPlaybackFile*>& files, Zelvio::CPlaybackRemote* engine, bool);
    // The download states 21 to 26; the others are ignored.
    void SetState(Zelvio::CObservablePlaybackRemote::StateType state, tagRemotePlaybackData data);
    void ClearFiles();
    void SetDownloadStopState();
    // From a successful start until the engine reports its end.
    bool IsDownloading() const { return m_bDownloading; }

    // For the window and tests.
    CTableView* Table() const { return m_pTable; }
    QStandardItemModel* Model() const { return m_pModel; }
    CPushButton* DownloadButton() const { return m_pBtnDown; }
    CPushButton* StopButton() const { return m_pBtnStop; }
    CPushButton* SetButton() const { return m_pBtnSet; }
    QLineEdit* SpeedField() const { return m_pSpeedEdit; }
    QString StatusText(int row) const;
    bool IsRowTicked(int row) const;
    Zelvio::CPlaybackRemote* Engine() const { return m_pEngine; }

public slots:
    void OnDownLoad();
    void OnStop();
    void OnDownLoadCheck();
    void OnClickedCloseBtn();
    void OnSlotSetSpeedControl();
    void OnHearderCheckStateChanged();

private:
    void InitFrame();
    void FillRows();
    void SetStatus(int index, const QString& text);
    void EndOfDownload();
    bool HeaderTicked() const;

    CPushButton* m_pBtnDown = nullptr;
    CPushButton* m_pBtnStop = nullptr;
    CPushButton* m_pBtnCancel = nullptr;
    Zelvio::CPlaybackRemote* m_pEngine = nullptr;
    CTableView* m_pTable = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    // The Status cells of the files handed to the engine, in its order.
    QList<QPersistentModelIndex> m_downloadStatuses;
    // Value copies of the tag records, one per row.
    std::vector<std::unique_ptr<Zelvio::CPlaybackFile>> m_files;
    QTimer* m_pSpaceTimer = nullptr;
    bool m_bShowFlowControl = false;
    QLineEdit* m_pSpeedEdit = nullptr;
    CPushButton* m_pBtnSet = nullptr;
    int m_iSpaceError = 0;
    bool m_bDownloading = false;
};
