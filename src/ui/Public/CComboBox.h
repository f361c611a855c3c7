#pragma once

#include <QComboBox>
#include <QVariant>

// The forms' combo box: its tooltip is always its current text, items can carry
// tooltips, and an editable box opens its list only from the arrow.
class CComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, const QString& toolTip, const QVariant& userData = QVariant());

public slots:
    void OnTextChanged(const QString& text);

    // The list drawn as a menu of items keeps room beside each text that the
    // box's field does not: it is made as wide as its widest item needs, on
    // the screen.
    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The width of the list's window that shows each item whole.
    int ListWidth() const;
};
