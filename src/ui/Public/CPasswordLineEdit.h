#pragma once

#include <QLineEdit>

// A password field: the text is hidden and the clipboard keys do nothing.
class CPasswordLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CPasswordLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
