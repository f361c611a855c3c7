#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class CLocationViewWidget;
class QAbstractItemView;
class QVBoxLayout;

// The popup of the location combo boxes: an optional search box above an item
// view. The container owns its view.
class CFilterViewContainer : public QWidget {
    Q_OBJECT
public:
    CFilterViewContainer(QAbstractItemView* view, bool showSearch, QWidget* parent = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());

    QAbstractItemView* View() const { return m_pView; }
    // Takes the view in place of the current one, which is deleted.
    void SetView(QAbstractItemView* view);
    CLocationViewWidget* SearchBox() const { return m_pSearch; }

signals:
    void SignalPressed(const QModelIndex& index);
    void SignalClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QVBoxLayout* m_pLayout;
    QPointer<QAbstractItemView> m_pView;
    bool m_bShowSearch;
    CLocationViewWidget* m_pSearch = nullptr;
};
