#pragma once

#include <QBasicTimer>
#include <QDate>
#include <QObject>
#include <QString>

class QCalendarDateValidator;
class QFrame;
class QLabel;

// Typed dates for the calendar: watches the keys of the calendar's grid and,
// on the first printable one, opens a small frame in the middle of the
// calendar that shows the date being typed. The date is taken after a pause
// or on Return and dropped on Escape.
class CCalendarTextNavigator : public QObject {
    Q_OBJECT
public:
    explicit CCalendarTextNavigator(QObject* parent = nullptr);
    ~CCalendarTextNavigator() override;

    QWidget* widget() const { return m_pWidget; }
    void setWidget(QWidget* widget) { m_pWidget = widget; }
    QDate date() const { return m_date; }
    void setDate(const QDate& date) { m_date = date; }
    int dateEditAcceptDelay() const { return m_iEditDelay; }
    void setDateEditAcceptDelay(int delay) { m_iEditDelay = delay; }
    // The date format typed into; empty (the default) takes the widget
    // locale's short format.
    void setDateFormat(const QString& format) { m_dateFormat = format; }
    QString dateFormat() const { return m_dateFormat; }

    void createDateLabel();
    void updateDateLabel();
    void removeDateLabel();
    void applyDate();

signals:
    void dateChanged(QDate date);
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QLabel* m_pDateText = nullptr;
    QFrame* m_pDateFrame = nullptr;
    QBasicTimer m_acceptTimer;
    QCalendarDateValidator* m_pDateValidator = nullptr;
    QWidget* m_pWidget = nullptr;
    int m_iEditDelay = 1500;
    QDate m_date;
    QString m_dateFormat;
};
