#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CSearchLineEditUi;
}

// A filter field with a search button beside it.
class CSearchLineEdit : public QWidget {
    Q_OBJECT
public:
    explicit CSearchLineEdit(QWidget* parent = nullptr);
    ~CSearchLineEdit() override;

    // Limits the field's text to that many bytes in the locale code page.
    void SetMaxLineEditLength(int maxLength, QObject* parent);
    void SetTooltipToLineEdit(const QString& text);
    void SetPlaceholderText(const QString& text);
    void SetSelectContent(int start, int length);
    void SetFocusToButton();
    void SetFocusToLineEdit();
    bool LineEditHasFocus() const;
    QString GetCurrentFilterText() const;

signals:
    void SignalFilterChanged(const QString& text);
    void SignalSearch();

protected:
    std::unique_ptr<Ui::CSearchLineEditUi> m_pUi;
};
