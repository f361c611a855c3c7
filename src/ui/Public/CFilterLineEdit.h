#pragma once

#include "CFancyLineEdit.h"

// The filter field of list pages: a clear button on the right, and a signal
// only when the text really changed.
class CFilterLineEdit : public CFancyLineEdit {
    Q_OBJECT
public:
    explicit CFilterLineEdit(QWidget* parent = nullptr);

signals:
    void SignalFilterChanged(const QString& text);

private slots:
    void OnTextChanged();

private:
    QString m_strLastFilterText;
};
