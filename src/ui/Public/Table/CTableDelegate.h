#pragma once

#include <QStyledItemDelegate>

class CTableView;

// The kit's cell editors, chosen by the cell's roles: 133 a combo box of the
// cell's items, 137 a date-time editor, 138 a date editor, else a line editor
// held to the cell's pattern (152) and byte limit (153).
class CTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CTableDelegate(CTableView* view);

    // A cell's text beyond this many characters is neither measured nor
    // drawn: no column is that wide, and laying out a text of megabytes at
    // each paint or width check holds the interface for minutes.
    static constexpr int kMaxShownText = 4096;

    CTableView* View() const { return m_pView; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

signals:
    void SignalEditingFinished(const QModelIndex& index);
    void SignalComboBoxTextChanged(const QModelIndex& index);

private:
    CTableView* m_pView;
};
