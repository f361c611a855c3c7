#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

namespace qZelvio {

// A named code page for the business layer's 8-bit texts (device names in GBK,
// files in GB2312, the locale). Qt's own converters serve where they can; the
// compatibility codecs only where those know no such name. Instances live until
// exit and may be used from any thread at once.
class CTextCodec {
public:
    // Null when no converter knows the name.
    static const CTextCodec* ForName(const QByteArray& name);
    // The operating system's locale code page.
    static const CTextCodec* ForLocale();

    QByteArray Name() const { return m_name; }
    QByteArray FromUnicode(const QString& text) const;
    QString ToUnicode(const QByteArray& bytes) const;
    QString ToUnicode(const char* bytes, int length) const;
    // True when the text comes back unchanged from its encoded form.
    bool CanEncode(const QString& text) const;
    // Encodes XML text; characters the code page lacks become character
    // references, so that nothing is lost in an XML file.
    QByteArray FromUnicodeXml(const QString& text) const;

    CTextCodec(const CTextCodec&) = delete;
    CTextCodec& operator=(const CTextCodec&) = delete;
    ~CTextCodec() = default;

private:
    CTextCodec() = default;

    QByteArray m_name;          // the name callers asked for
    QByteArray m_converterName; // what Qt's converters are opened with
    bool m_locale = false;
    QTextCodec* m_compat = nullptr;
    // Bytes below 0x80 are always those ASCII characters, whatever comes
    // around them: a text of them alone needs no converter.
    bool m_asciiTransparent = false;
};

}  // namespace qZelvio
