#pragma once

#include <QStyledItemDelegate>

class CTableView;

// The kit's cell editors, chosen by the cell's roles: a combo box of the
// cell's items, a date-time editor, a date editor, else a line editor held
// to the cell's pattern and byte limit.
class CTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CTableDelegate(CTableView* view);

    // The cell roles that choose and shape its editor. The numbers are the
    // kit's own and not offsets of Qt::UserRole, whose value Qt has changed.
    static constexpr int kComboRole = 133;  // a QList<CUserDataInterface>
    static constexpr int kDateTimeRole = 137;
    static constexpr int kDateRole = 138;
    static constexpr int kPatternRole = 152;  // a QRegularExpression or its text
    static constexpr int kLimitRole = 153;  // bytes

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
