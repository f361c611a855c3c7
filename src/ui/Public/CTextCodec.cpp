#include "CTextCodec.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCodec>

#include <map>
#include <memory>

namespace qZelvio {

namespace {

QMutex& RegistryMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<QByteArray, std::unique_ptr<CTextCodec>>& Registry()
{
    static std::map<QByteArray, std::unique_ptr<CTextCodec>> registry;
    return registry;
}

// Code pages in which a byte below 0x80 is that ASCII character wherever it
// stands; not the stateful or 16-bit ones, where such a byte may belong to
// another character. The locale is UTF-8 on the systems the client runs on.
bool IsAsciiTransparent(const QByteArray& key)
{
    static const char* const names[] = {"SYSTEM", "LOCALE",    "UTF-8",  "UTF8",   "ISO-8859-1",
                                        "LATIN1", "ISO8859-1", "GBK",    "GB2312", "GB18030",
                                        "CP936",  "US-ASCII"};
    for (const char* name : names) {
        if (key == name)
            return true;
    }
    return false;
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (uchar(byte) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

const CTextCodec* CTextCodec::ForName(const QByteArray& name)
{
    const QByteArray key = name.trimmed().toUpper();
    if (key.isEmpty())
        return nullptr;
    QMutexLocker lock(&RegistryMutex());
    auto& registry = Registry();
    auto found = registry.find(key);
    if (found != registry.end())
        return found->second.get();

    std::unique_ptr<CTextCodec> codec(new CTextCodec);
    codec->m_name = name.trimmed();
    if (key == "SYSTEM" || key == "LOCALE") {
        codec->m_locale = true;
    } else if (QStringEncoder(key.constData()).isValid() && QStringDecoder(key.constData()).isValid()) {
        codec->m_converterName = key;
    } else {
        codec->m_compat = QTextCodec::codecForName(key);
        if (!codec->m_compat)
            return nullptr;
    }
    if (IsAsciiTransparent(key)) {
        // Checked once against the converter itself, so that a platform that
        // maps a byte otherwise keeps its converter's reading.
        QByteArray ascii;
        for (int byte = 1; byte < 0x80; ++byte)
            ascii.append(char(byte));
        codec->m_asciiTransparent = codec->ToUnicode(ascii) == QString::fromLatin1(ascii);
    }
    return registry.emplace(key, std::move(codec)).first->second.get();
}

const CTextCodec* CTextCodec::ForLocale()
{
    return ForName("System");
}

QByteArray CTextCodec::FromUnicode(const QString& text) const
{
    if (m_compat)
        return m_compat->fromUnicode(text);
    // A converter per call: converters keep state and callers run on many threads.
    QStringEncoder encoder = m_locale ? QStringEncoder(QStringConverter::System)
                                      : QStringEncoder(m_converterName.constData());
    return encoder.encode(text);
}

QString CTextCodec::ToUnicode(const QByteArray& bytes) const
{
    return ToUnicode(bytes.constData(), int(bytes.size()));
}

QString CTextCodec::ToUnicode(const char* bytes, int length) const
{
    if (!bytes || length <= 0)
        return QString();
    // Most names are plain ASCII; a converter made for each costs several
    // times the copy, and thousands of camera names are read at start.
    if (m_asciiTransparent && IsAscii(QByteArrayView(bytes, length)))
        return QString::fromLatin1(bytes, length);
    if (m_compat)
        return m_compat->toUnicode(bytes, length);
    QStringDecoder decoder = m_locale ? QStringDecoder(QStringConverter::System)
                                      : QStringDecoder(m_converterName.constData());
    return decoder.decode(QByteArrayView(bytes, length));
}

bool CTextCodec::CanEncode(const QString& text) const
{
    return ToUnicode(FromUnicode(text)) == text;
}

QByteArray CTextCodec::FromUnicodeXml(const QString& text) const
{
    if (CanEncode(text))
        return FromUnicode(text);
    QByteArray out;
    QString pending;
    const auto flush = [&] {
        out += FromUnicode(pending);
        pending.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        int width = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        QString character = text.mid(i, width);
        if (CanEncode(character)) {
            pending += character;
        } else {
            flush();
            char32_t code = width == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            out += "&#x" + QByteArray::number(uint(code), 16).toUpper() + ";";
        }
        i += width - 1;
    }
    flush();
    return out;
}

}  // namespace qZelvio
