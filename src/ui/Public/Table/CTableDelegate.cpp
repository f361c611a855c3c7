/*
 * Chooses a cell's editor by which roles hold data, asked in the order combo, date-time, date,
 * with a line editor as the fallback. Creating, filling and reading back an editor each test the
 * roles in that same order, so the branch that made an editor also handles it later; a new kind
 * has to be added to all three. Commits from combo and line editors end in a signal, which the
 * constructor forwards to the view; the two date branches emit none.
 */
#include "CTableDelegate.h"

#include "CTableView.h"
#include "Event/CUserDataInterface.h"
#include "Public/CDateEdit.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CRegExpValidator.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Presence counts, not content: an empty item list still gives the cell a combo box.
bool Has(const QModelIndex& index, int role)
{
    return index.data(role).isValid();
}

// A cell without the role yields an empty pattern, which createEditor takes as no pattern.
QRegularExpression Pattern(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return QRegularExpression(value.toString());
    return value.value<QRegularExpression>();
}

// The role is named because findData searches Qt::UserRole by default, where these combo items
// hold nothing. Returns -1 when no item has the text.
int FindText(const QComboBox* combo, const QString& text)
{
    return combo->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

}  // namespace

CTableDelegate::CTableDelegate(CTableView* view)
    : QStyledItemDelegate(view)
    , m_pView(view)
{
    CUserDataInterface::RegisterMetaType();
    if (view) {
        connect(this, &CTableDelegate::SignalComboBoxTextChanged, view, &CTableView::SignalComboBoxTextChanged);
        connect(this, &CTableDelegate::SignalEditingFinished, view, &CTableView::SignalEditingFinished);
    }
}

void CTableDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class builds its option here for both painting and size hints, so one cut serves
    // both. The model keeps the whole text, and the line editor is given all of it.
    if (option->text.size() > kMaxShownText)
        option->text.truncate(kMaxShownText);
}

void CTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* CTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    if (Has(index, kComboRole)) {
        auto* combo = new QComboBox(parent);
        QList<CUserDataInterface> items = index.data(kComboRole).value<QList<CUserDataInterface>>();
        // Slot 0 of an item is its text, slot 1 its icon.
        for (const CUserDataInterface& item : qAsConst(items))
            combo->addItem(item.GetData(1).value<QIcon>(), item.GetData(0).toString(), QVariant());
        const QString text = index.data(Qt::DisplayRole).toString();
        const int found = FindText(combo, text);
        if (found < 0) {
            // The cell's own text stays one of its choices from now on.
            combo->addItem(text);
            CUserDataInterface item;
            item.SetData(text, 0);
            items.append(item);
            // The index gives only a const model, hence the cast. With the longer list stored, the
            // next editor for this cell finds the text and does not add it again.
            const_cast<QAbstractItemModel*>(index.model())
                ->setData(index, QVariant::fromValue(items), kComboRole);
            combo->setCurrentIndex(combo->count() - 1);
        } else {
            combo->setCurrentIndex(found);
        }
        // The fixed size also binds later geometry calls: they can move the combo box but not
        // resize it.
        combo->setFixedSize(option.rect.width(), option.rect.height());
        return combo;
    }
    if (Has(index, kDateTimeRole)) {
        auto* editor = new CDateTimeEdit(parent);
        // Only the date is set here; setEditorData puts in the time as well.
        editor->setDate(index.data(kDateTimeRole).toDateTime().date());
        return editor;
    }
    if (Has(index, kDateRole)) {
        auto* editor = new CDateEdit(parent);
        editor->setDate(index.data(kDateRole).toDate());
        return editor;
    }
    auto* editor = new QLineEdit(parent);
    const QRegularExpression pattern = Pattern(index.data(kPatternRole));
    const QVariant limitValue = index.data(kLimitRole);
    const int limit = limitValue.isValid() ? limitValue.toInt() : -1;
    // A pattern takes the limit along, even as -1 for none. A limit alone, 0 included, still gets
    // a validator; with neither, any text can be typed.
    if (!pattern.pattern().isEmpty())
        editor->setValidator(new CRegExpValidator(limit, pattern, editor));
    else if (limit != -1)
        editor->setValidator(new CRegExpValidator(limit, editor));
    editor->setText(index.data(Qt::DisplayRole).toString());
    return editor;
}

void CTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (Has(index, kComboRole)) {
        // An editor of another class is left untouched. A text not among the items gives -1, which
        // clears the selection.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(FindText(combo, index.data(Qt::DisplayRole).toString()));
        return;
    }
    if (Has(index, kDateTimeRole)) {
        if (auto* dateTime = qobject_cast<QDateTimeEdit*>(editor))
            dateTime->setDateTime(index.data(kDateTimeRole).toDateTime());
        return;
    }
    if (Has(index, kDateRole)) {
        if (auto* date = qobject_cast<QDateTimeEdit*>(editor))
            date->setDate(index.data(kDateRole).toDate());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (Has(index, kComboRole)) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo)
            return;
        model->setData(index, combo->currentText(), Qt::EditRole);
        // The icon follows the chosen item, so one without an icon replaces the cell's earlier
        // icon with an empty one.
        model->setData(index, combo->itemIcon(combo->currentIndex()), Qt::DecorationRole);
        // Sent after both writes, so a receiver reading the cell sees the new text and icon. The
        // cast is needed because this method is const and the signal is not.
        emit const_cast<CTableDelegate*>(this)->SignalComboBoxTextChanged(index);
        return;
    }
    if (Has(index, kDateTimeRole)) {
        if (auto* dateTime = qobject_cast<QDateTimeEdit*>(editor)) {
            // The role keeps the full value while the shown text holds the date alone: 2024-05-17
            // 13:45 is displayed as 2024-05-17.
            model->setData(index, dateTime->dateTime(), kDateTimeRole);
            model->setData(index, dateTime->date().toString(kDateFormat), Qt::EditRole);
        }
        return;
    }
    if (Has(index, kDateRole)) {
        if (auto* date = qobject_cast<QDateTimeEdit*>(editor)) {
            model->setData(index, date->date(), kDateRole);
            model->setData(index, date->date().toString(kDateFormat), Qt::EditRole);
        }
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
    emit const_cast<CTableDelegate*>(this)->SignalEditingFinished(index);
}

void CTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    if (qobject_cast<QLineEdit*>(editor) && index.model()
        && (index.model()->flags(index) & Qt::ItemIsUserCheckable)) {
        // Leaves the cell's check box uncovered.
        editor->setGeometry(option.rect.adjusted(option.decorationSize.width() + 4, 0, 0, 0));
        return;
    }
    // The base class would cover just the text area; a combo box takes the whole cell, icon
    // included.
    if (qobject_cast<QComboBox*>(editor)) {
        editor->setGeometry(option.rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
