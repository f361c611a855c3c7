#pragma once

#include "CComboBox.h"

#include <QModelIndex>
#include <QPointer>

class CFilterViewContainer;
class QAbstractItemModel;
class QAbstractItemView;

// A combo box whose popup is a tree view in a container window, with a fixed
// or computed popup size. With the mirror flag the box shares the popup's
// model and a click in the popup chooses the box's row.
class CLocationComboBox : public CComboBox {
    Q_OBJECT
public:
    explicit CLocationComboBox(QWidget* parent = nullptr, bool mirror = false);
    ~CLocationComboBox() override;

    // Takes the container in place of the current one, which is deleted.
    void SetViewContainer(CFilterViewContainer* container);
    CFilterViewContainer* ViewContainer() const { return m_pContainer; }
    void setView(QAbstractItemView* view);
    QAbstractItemView* view() const;
    QAbstractItemModel* model() const;
    void setModel(QAbstractItemModel* model);
    // -1: the box's width (capped by the screen) and a height from the rows.
    void SetViewSize(int width, int height);
    // The cursor lies on the box or on its popup.
    bool IsAtValidRect() const;
    void showPopup() override;
    void hidePopup() override;
    void ShowCompletionList();
    // Depth-first, parents first: the first item of column 0 whose text
    // contains the text (with case).
    static QModelIndex ParseModel(const QAbstractItemModel* model, const QModelIndex& parent, const QString& text);

public slots:
    void OnLocationViewItem();
    void OnSetCurrentIndex(const QModelIndex& index);

protected:
    // For a box that brings a popup of its own: neither the line editor nor
    // a container is made only to go again. It sets its container next.
    struct OwnPopup {};
    CLocationComboBox(QWidget* parent, OwnPopup);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    bool m_bMirror;
    QPointer<CFilterViewContainer> m_pContainer;
    int m_nWidth = -1;
    int m_nHeight = -1;
};
