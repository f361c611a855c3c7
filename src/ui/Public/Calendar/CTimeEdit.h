#pragma once

#include <QTimeEdit>

// The time editor of the date-time pop-up ("hh:mm:ss"): a click in its text
// reports itself, so the pop-up can open the grid of the section clicked. A
// time typed into it is taken as in the date-time editor (DateTimeTyping.h).
class CTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit CTimeEdit(QWidget* parent = nullptr);
    CTimeEdit(const QTime& time, QWidget* parent = nullptr);

    void Init();
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalClicked();

public slots:
    // Sets the current section (hour, minute or second) to n.
    void OnChangeTime(int n);
};
