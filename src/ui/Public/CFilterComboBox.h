#pragma once

#include "CComboBox.h"

#include <QModelIndex>

#include <memory>

class QAbstractItemModel;
class CListView;
class QSortFilterProxyModel;

// An editable box whose typed text filters its items with wild cards (star,
// question mark, sets) in a completion list below it.
class CFilterComboBox : public CComboBox {
    Q_OBJECT
public:
    explicit CFilterComboBox(QWidget* parent = nullptr);
    ~CFilterComboBox() override;

    // The model of the box and the source of the filter.
    void setModel(QAbstractItemModel* model);
    // Places the completion list; without a rectangle below the box.
    void ShowGeometry(const QRect& rect = QRect());
    CListView* CompletionPopup() const { return m_pPopup.get(); }
    // A wild-card text as an unanchored expression: a star for any run, a
    // question mark for one character, brackets for a set ("[!...]" negated);
    // everything else, an unclosed bracket too, stands for itself.
    static QString WildcardPattern(const QString& wildcard);

signals:
    // An item was taken from the completion list; the index is in the source.
    void SignalActivated(const QModelIndex& index);

public slots:
    void OnShowFilterCompletion();
    void OnComplete(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFilterWildcard(const QString& wildcard);
    bool PopupKeyPress(QKeyEvent* event);

    std::unique_ptr<CListView> m_pPopup;  // a window of its own
    QSortFilterProxyModel* m_pFilterModel;
};
