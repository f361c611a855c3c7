#pragma once

#include <QSpinBox>

// The forms' spin box: a lone plus sign and a double zero are refused, and the
// text can be made read-only while the arrows still step.
class CIntSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CIntSpinBox(QWidget* parent = nullptr);

    void SetInputReadOnly(bool readOnly);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
};
