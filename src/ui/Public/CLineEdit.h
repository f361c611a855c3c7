#pragma once

#include <QLineEdit>

// The forms' line edit: reports finished editing with its text, the cursor
// after a click, and focus coming in.
class CLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CLineEdit(QWidget* parent = nullptr);

signals:
    void SignalEditingFinished(QString text);
    void SignalCursorPosition(int pos);
    void SignalFocusIn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private slots:
    void OnEditingFinished();
};
