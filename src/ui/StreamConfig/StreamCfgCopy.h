#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <QList>
#include <QModelIndex>

#include <memory>
#include <vector>

class QAbstractItemModel;
namespace Ui {
class StreamCfgCopyDlg;
}

// The "Copy to" dialog of the camera configuration page: the other cameras
// of the current camera's group that the user may configure, each with a
// check box; the ticked ones are the cameras a page's next save copies to.
class StreamCfgCopy : public CSettingsDialog {
    Q_OBJECT
public:
    // The camera's row in its group, and its key.
    static constexpr int kRowRole = Qt::UserRole;
    static constexpr int kKeyRole = Qt::UserRole + 1;

    explicit StreamCfgCopy(QWidget* parent);
    ~StreamCfgCopy() override;

    // The group's cameras but the current one; zero channels only for the
    // Connection copy (kind 4).
    void AddCamerasToTable(QAbstractItemModel* model, const QModelIndex& group, int currentRow, int kind);
    QList<int> GetSelectedCameraRows() const;
    std::vector<unsigned int> GetSelectedCameraKeys() const;
    int Kind() const { return m_iKind; }

public slots:
    void SlotSettings();

private:
    std::unique_ptr<Ui::StreamCfgCopyDlg> m_pUi;
    int m_iKind = 0;
};
