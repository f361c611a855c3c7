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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void OnTextChanged(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Qt makes a box as wide as its longest item but draws the current text
    // a pixel in from each side of the field: the room it leaves short.
    QSize WithLabelInset(QSize hint) const;
};
