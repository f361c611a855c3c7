#pragma once

#include "CLineEdit.h"

#include <QRegularExpression>

// A name field that refuses the characters file names may not hold: a text
// with one of them is put back to the last accepted text, and a tip at the
// field says why.
class CValidateLineEdit : public CLineEdit {
    Q_OBJECT
public:
    explicit CValidateLineEdit(QWidget* parent = nullptr);

    // Replaces the forbidden pattern; the tip then says `tip`.
    void SetRegExp(const QRegularExpression& forbidden, const QString& tip);
    // The tip shown when no custom one is set.
    static QString DefaultTip();

signals:
    void SignalTextChanged(QString strText);

public slots:
    void OnTextChanged(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    QRegularExpression m_forbidden;
    QString m_strLastText;
    QString m_strTip;
    bool m_bCustomTip = false;
};
