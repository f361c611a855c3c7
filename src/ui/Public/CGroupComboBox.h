#pragma once

#include "CLocationComboBox.h"

#include <QPointer>

class QAction;
class CTreeView;

// Chooses one camera from the group tree: top-level rows are groups, their
// children cameras. The box always names one camera or none, and follows the
// model as groups and cameras are added, removed and renamed.
class CGroupComboBox : public CLocationComboBox {
    Q_OBJECT
public:
    // Without a model the box shows the registry's shared group model; the
    // first camera of the first group becomes current.
    explicit CGroupComboBox(QWidget* parent = nullptr, QAbstractItemModel* groupModel = nullptr);

    // Binds the box to a group model, starting again from its first camera.
    void SetGroupModel(QAbstractItemModel* groupModel);
    QAbstractItemModel* GroupModel() const { return m_pModel; }
    CTreeView* Tree() const { return m_pTree; }

    QModelIndex GetCurrentIndex() const;
    void SetCurrentIndex(const QModelIndex& index);
    void SetCurrentIndex(int groupRow, int cameraRow);

    // 0 no group expanded (or no rows), 2 all, 1 some (or no model).
    int GetExpandState() const;

signals:
    void SignalPressed(const QModelIndex& index);
    void SignalCurrentIndexChanged(const QModelIndex& index);

protected slots:
    void OnPressed(const QModelIndex& index);
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnItemRightClicked(const QModelIndex& index);
    void OnExpandStateChanged();

private:
    void ShowCamera(const QModelIndex& index);

    int m_nGroupRow = -1;
    int m_nCameraRow = -1;
    CTreeView* m_pTree;  // owned by the container
    QAction* m_pExpandAction;
    QAction* m_pShrinkAction;
    QPointer<QAbstractItemModel> m_pModel;
};
