#pragma once

#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "Playback/CPicDataModel.h"
#include "Public/CHandle.h"
#include "liveview/SnapShotDialog.h"

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class CPageInfo;
class CPicLabelList;
class QLabel;
class StreamComboModel;
class Ui_CPictureFilterBar;

namespace Zelvio {
class CFileMgr;
class CGroup;
}  // namespace Zelvio

// The "Local Snapshots" page of a main view: the snapshots the client
// recorded for the cameras of one group within a span, as thumbnails with
// tool tips; pictures are opened, removed with their files, saved elsewhere
// and mailed. The save-as copies on a thread of its own behind a wait
// dialog; everything else runs on the GUI thread. The clips page derives.
class CDisplayPicture : public QFrame {
    Q_OBJECT
public:
    // A picture's values by role.
    enum Role { RolePath = 33, RoleName = 34, RoleKey = 35, RoleStream = 36 };
    static constexpr qint64 kMaxMailBytes = 5242880;

    explicit CDisplayPicture(QWidget* parent = nullptr);
    // Named and styled before any widget inside exists: a sheet set on the
    // built page polishes every widget in it anew.
    CDisplayPicture(QWidget* parent, const QString& name, const QString& styleSheet);
    ~CDisplayPicture() override;

    bool SetStreamComboBoxModel(QModelIndex& index);
    int ShowPicList(const std::vector<Zelvio::tagSnapshotFileData>& records);
    void SetPrivateData(const std::vector<Zelvio::tagSnapshotFileData>& records);
    QString GetPicTooltip(const Zelvio::tagSnapshotFileData& record) const;
    void ShowPicsMgr(uint key);
    bool SaveAsFiles(QStringList sources, bool pictures, bool overwrite);
    bool GetSaveAsInfo(QStringList sources, QStringList& targets, bool pictures);
    static qint64 GetTotalFilesSize(QStringList files);
    static bool IsFileExist(QStringList targets, QStringList& existing);
    static QString GetFailedFileInfo(QStringList files);

    CPicLabelList* Grid() const { return m_pPicList; }
    CPageInfo* Pager() const { return m_pPageInfo; }
    Ui_CPictureFilterBar* FilterBar() const { return m_pFilterUi.get(); }
    QLabel* Title() const { return m_pTitle; }
    const QList<uint>& Keys() const { return m_keys; }
    CDataItem* Item(uint key) const { return m_itemModel.GetItem(key); }
    SnapShotDialog* Viewer() const { return m_pViewer; }

signals:
    void StopSaveChase();

public slots:
    virtual int SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group);
    virtual bool SaveAs();
    virtual bool RemovePicture();
    virtual bool SendEmailWithFile();
    virtual void SearchPicture();

    void OnSearch();
    void StreamComboSelected(int iCurrentIndex);
    void OnSaveAsFinished(bool bSuccess, QStringList listFailedFiles);

protected slots:
    void OnSetPageInfo(uint uiTotalPageNum, uint uiCurPage);
    void OnLabelClicked();
    virtual void OnLabelDbClicked(uint uLsh);

protected:
    void resizeEvent(QResizeEvent* event) override;

    // Empties the grid and hides the pager's buttons.
    void ClearResult();
    // The search span; false, with the toast shown, when it is refused.
    bool SearchSpan(long& start, long& stop) const;
    // The camera row's stream key, or -1 for "All Camera".
    int SelectedStreamKey() const;
    // Shows the pictures under the title: 0, or -1 for none.
    int ShowPictures(const QString& title, const QList<QString>& thumbnails, const QList<QString>& tips);
    // The four values of the picture at the position of the last result.
    void SetItemRoles(int position, const char* path, const char* name, uint key, uint stream);
    // The selected pictures' items in selection order.
    QList<CDataItem*> SelectedItems();
    QStringList SelectedPaths();
    // Removes the selection's records by the remover; the message and the
    // reselection follow.
    using Remover = std::function<bool(Zelvio::CFileMgr*, uint)>;
    bool RemoveSelected(const QString& emptyText, const QString& title, const QString& question,
                        const QString& failedText, const Remover& remove);
    // The opening's common part: false for an empty group; otherwise the
    // group is kept, the grid emptied and the stop time is today 23:59:59.
    bool OpenForGroup(Zelvio::CHandle<Zelvio::CGroup>& group);
    bool HasPermissionForAll(const QList<CDataItem*>& items, int permission) const;
    // The total size, or -1 with the toast shown when it is over 5 MiB.
    qint64 MailSize(const QStringList& paths, const QString& tooBigText, bool addEvent) const;
    void Toast(const QString& text) const;
    void ToastAndEvent(const QString& text) const;
    QDateTime StartTime() const;
    QDateTime StopTime() const;

    QLabel* m_pTitle = nullptr;
    QFrame* m_pFilterFrame = nullptr;
    bool m_bFilterSized = false;
    std::unique_ptr<Ui_CPictureFilterBar> m_pFilterUi;
    CPicLabelList* m_pPicList = nullptr;
    CPageInfo* m_pPageInfo = nullptr;
    std::unique_ptr<StreamComboModel> m_pStreamModel;
    CPicDataModel m_itemModel;
    CPicDataModel m_selectionModel;
    QList<uint> m_keys;
    int m_iRecordCount = 0;
    Zelvio::CHandle<Zelvio::CGroup> m_hGroup;
    bool m_bOpened = false;
    QPointer<SnapShotDialog> m_pViewer;
};
