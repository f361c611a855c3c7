#pragma once

#include <QString>
#include <QStringList>

// Where an import tells the operator what happened: notices on the screen
// for the pages, a list of texts for a worker that reports at its end (and
// for tests). Questions are answered here too, so the rule opens no window.
class CImportReporter {
public:
    virtual ~CImportReporter() = default;

    // A notice alone.
    virtual void Toast(const QString& text) = 0;
    // A notice that also enters the event list.
    virtual void ToastAndEvent(const QString& text) = 0;
    // An OK/Cancel question; true on OK.
    virtual bool Ask(const QString& title, const QString& text) = 0;
};

// Keeps every text, each behind the prefix of the moment; questions get the
// preset answer and are kept as well.
class CImportListReporter : public CImportReporter {
public:
    void Toast(const QString& text) override { m_texts << m_strPrefix + text; }
    void ToastAndEvent(const QString& text) override { m_texts << m_strPrefix + text; }
    bool Ask(const QString&, const QString& text) override
    {
        m_questions << text;
        return m_bAnswer;
    }

    void SetPrefix(const QString& prefix) { m_strPrefix = prefix; }
    void SetAnswer(bool answer) { m_bAnswer = answer; }
    const QStringList& Texts() const { return m_texts; }
    const QStringList& Questions() const { return m_questions; }
    void Clear()
    {
        m_texts.clear();
        m_questions.clear();
    }

private:
    QString m_strPrefix;
    bool m_bAnswer = true;
    QStringList m_texts;
    QStringList m_questions;
};
