#pragma once

#include "CTableView.h"

// The table turned into an indented tree whose check boxes (role 10 of
// column 0) stay consistent: checking or unchecking a row carries the state
// down to its children and up to its parent. A release near the right end of
// the current row expands or collapses it. A text too long for its cell is
// cut in its middle, so that both its ends show.
class CTreeView : public CTableView {
    Q_OBJECT
public:
    explicit CTreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    using CTableView::SetCheckState;
    using CTableView::SetText;
    void SetCheckState(const QModelIndex& index, bool checked);
    // Stores the text only; unlike the table's SetText, no tool tip.
    void SetText(const QModelIndex& index, const QString& text);
    // Inserts a row after the given one (after the last top-level row for an
    // invalid index) and returns its index; the text and icon are set by the
    // caller on the returned index.
    QModelIndex InsertRow(const QModelIndex& index, const QString& text = QString(), const QIcon& icon = QIcon());
    void RemoveRow(const QModelIndex& index);
    // 0 no top-level row expanded (or none at all), 2 all, 1 some or no model.
    int GetExpandState() const;
    QModelIndex SelectedModeIndex() const;

public slots:
    void OnDataChanged(const QModelIndex& index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ConnectModel(QAbstractItemModel* model);
    bool PrepareCell(const QModelIndex& index);
};
