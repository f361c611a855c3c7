#pragma once

#include <QHeaderView>
#include <QModelIndex>
#include <QPointer>
#include <QRect>

class QTreeView;

// The horizontal header of the kit's tables. Once a page gives section 0 a
// header check state (role 10), a tri-state box there mirrors column 0's check
// boxes of the top-level rows, and a click on it checks or unchecks them all.
// The state lives in the model's header data, not here.
class CHeaderView : public QHeaderView {
    Q_OBJECT
public:
    CHeaderView(Qt::Orientation orientation, QTreeView* treeView);

    // Off: a click only asks (SignalHeadClicked) and the page sets the rows.
    void SetAutoChangeCheckbox(bool on) { m_bAutoChange = on; }
    bool AutoChangeCheckbox() const { return m_bAutoChange; }
    QRect CheckBoxRect() const { return m_checkBoxRect; }

    void setModel(QAbstractItemModel* model) override;

    // The part of a section's rectangle its title is painted in: 4 pixels
    // in from the left, or beside the check box.
    QRect TextRect(const QRect& section, int logicalIndex) const;

signals:
    // The box took a new state (0, 1, 2) after the rows changed.
    void SignalCheckStateChanged(int state);
    // A click on the box asks for this state.
    void SignalHeadClicked(int state);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // The first section's title stands beside its box: the box's room is part of its size.
    QSize sectionSizeFromContents(int logicalIndex) const override;

private slots:
    void OnDataChanged(const QModelIndex& topLeft);
    void OnUpdateCheckState();

private:
    // Where the check box of a section goes.
    QRect BoxIn(const QRect& section) const;
    QVariant HeaderState() const;
    void ConnectDataChanged(QAbstractItemModel* model);

    mutable QRect m_checkBoxRect;
    QPointer<QTreeView> m_pTreeView;
    bool m_bAutoChange = true;
};
