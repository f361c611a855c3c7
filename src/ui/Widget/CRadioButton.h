#pragma once

#include <QPointer>
#include <QRadioButton>

#include <QLineEdit>
#include <QValidator>

// A radio button whose text the user may edit in place by a double click,
// when the owner allows it.
class CRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit CRadioButton(QWidget* parent = nullptr);
    CRadioButton(const QString& text, QWidget* parent = nullptr);

    void SetEditable(bool editable) { m_bEditable = editable; }
    bool IsEditable() const { return m_bEditable; }
    // Kept for the owner; the in-place editor does not apply it.
    void SetValidator(const QValidator* validator) { m_pValidator = const_cast<QValidator*>(validator); }
    const QValidator* Validator() const { return m_pValidator; }
    void Init();
    QLineEdit* Editor() const { return m_pEditor; }

signals:
    void SignalTextChanged(const QString& text);

protected slots:
    void OnSetText(const QString& text);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseEditor(bool keep);

    QPointer<QValidator> m_pValidator;
    bool m_bEditable = false;
    // A plain line edit stands where the validating one of the kit goes.
    QPointer<QLineEdit> m_pEditor;
};
