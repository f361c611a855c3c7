#pragma once

#include <QIntValidator>

// A number field's validator: a value outside the range is refused at once
// (the toolkit's validator would let a too-small value through as unfinished).
class CIntValidator : public QIntValidator {
    Q_OBJECT
public:
    explicit CIntValidator(QObject* parent = nullptr);
    CIntValidator(int bottom, int top, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
