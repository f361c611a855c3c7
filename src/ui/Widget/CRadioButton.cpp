/*
 * Lets a double click edit the button's text in place when m_bEditable is set. A line edit covers
 * the button; Return, Enter, Select or losing the focus keeps the text, and Escape drops it. Both
 * ways end in CloseEditor.
 */
#include "CRadioButton.h"

#include <QKeyEvent>
#include <QLineEdit>

CRadioButton::CRadioButton(QWidget* parent) : QRadioButton(parent) {}

CRadioButton::CRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void CRadioButton::Init()
{
    m_bEditable = false;
    m_pValidator = nullptr;
}

void CRadioButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    QRadioButton::mouseDoubleClickEvent(event);
    if (!m_bEditable)
        return;
    if (m_pEditor)
        CloseEditor(false);
    auto* editor = new QLineEdit(this);
    editor->setGeometry(0, 0, width(), height());
    editor->setText(text());
    editor->selectAll();
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::editingFinished, this, [this]() { CloseEditor(true); });
    m_pEditor = editor;
    editor->show();
    editor->setFocus();
}

void CRadioButton::CloseEditor(bool keep)
{
    QLineEdit* editor = m_pEditor;
    if (!editor)
        return;
    // Cleared first, so a nested call finds no editor and returns.
    m_pEditor = nullptr;
    if (keep)
        OnSetText(editor->text());
    // Hiding moves the focus away, which must not report the text again.
    editor->blockSignals(true);
    editor->hide();
    // Deleted later because the call may come from the editor's own signal or event.
    editor->deleteLater();
}

bool CRadioButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEditor && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            CloseEditor(false);
            // Handled here, the key reaches neither the editor nor its parents.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            CloseEditor(true);
            return true;
        default:
            break;
        }
    }
    return QRadioButton::eventFilter(watched, event);
}

void CRadioButton::OnSetText(const QString& text)
{
    // Unchanged text sends no signal.
    if (text == this->text())
        return;
    setText(text);
    emit SignalTextChanged(text);
}
