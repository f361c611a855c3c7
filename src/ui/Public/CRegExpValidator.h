#pragma once

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace qZelvio {
class CTextCodec;
}

// A text field's validator: a limit in bytes, counted in the code page the
// text will be stored in, and a pattern of forbidden content (the opposite of
// the base class's meaning; ".*" forbids nothing). A text that breaks either is
// cut back before the cursor until it fits, so an overflowing or forbidden
// character simply does not appear.
class CRegExpValidator : public QRegularExpressionValidator {
    Q_OBJECT
public:
    CRegExpValidator(int maxBytes, const QRegularExpression& forbidden, QObject* parent = nullptr);
    CRegExpValidator(const QRegularExpression& forbidden, QObject* parent = nullptr);
    CRegExpValidator(int maxBytes, QObject* parent = nullptr);

    // Any codec counts bytes in the device code page, none in the locale's.
    void SetTextCodec(const qZelvio::CTextCodec* codec) { m_pTextCodec = codec; }
    const qZelvio::CTextCodec* TextCodec() const { return m_pTextCodec; }
    // Counts in the device code page from now on, through the interface codec.
    void InitValidator();
    int MaxBytes() const { return m_nMaxBytes; }

    State validate(QString& input, int& pos) const override;

private:
    bool Forbids(const QString& input) const;
    int ByteLength(const QString& text) const;

    int m_nMaxBytes;  // -1: no limit
    const qZelvio::CTextCodec* m_pTextCodec = nullptr;
};
