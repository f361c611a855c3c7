#pragma once

#include <QComboBox>

// Opening it asks the page to show its schedule dialog instead of a list.
class CScheduleComBoBox : public QComboBox {
    Q_OBJECT
public:
    explicit CScheduleComBoBox(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void ShowDialog();
};
