#pragma once

#include "Dialog/CBaseDialog.h"

#include <QModelIndex>
#include <QString>

#include <ctime>

class CPlayBackWidgetPrivate;
class CTableView;
class QStandardItemModel;

namespace Zelvio {
class CPlaybackFile;
class CPlaybackRemote;
}  // namespace Zelvio

// "Tag files edit" of one playback window: the window's tags, each with a
// rename, a delete and a play button. Row i is tag i of the window's list,
// as in the download dialog's tag table. Not modal; the window keeps it
// until its reset. GUI thread.
class CPlaybackEditTag : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr int kTimeRole = Qt::UserRole + 1;
    enum Column { IndexColumn, NameColumn, TimeColumn, EditColumn, DeleteColumn, LocationColumn };

    CPlaybackEditTag(CPlayBackWidgetPrivate* page, int windowIndex, QWidget* parent);
    ~CPlaybackEditTag() override;

    // Inserts the tag's row where the window's list holds it; nothing for
    // a tag not in the list.
    void InsertLabelFile(Zelvio::CPlaybackFile* tag);
    void InsertLabelFile(int row, Zelvio::CPlaybackFile* tag);
    void UpdateTagIndex(int from);

    QStandardItemModel* Model() const { return m_pModel; }
    CTableView* View() const { return m_pViewLog; }

signals:
    void SignalDeleteTag(int row);
    void SignalSetPlaybackTime(int windowIndex, time_t time);

public slots:
    void OnClickAction(const QModelIndex& index);
    // The rename dialog's name for the tag last opened for renaming.
    void OnAddTag(const QString& name);

private:
    Zelvio::CPlaybackRemote* Remote() const;
    // The right to play back the window's camera, asked at each change:
    // the dialog outlives a change of user.
    bool MayChange();
    void DeleteRow(int row);
    void RenameRow(int row);

    CPlayBackWidgetPrivate* m_pPage = nullptr;
    int m_iWindowIndex = -1;
    CTableView* m_pViewLog = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    unsigned m_uEditedTagTime = 0;
};
