#include "CXMLManager.h"

#include "CTextCodec.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

CXMLManager CXMLManager::m_sInstance;

namespace {

const char* const kDefaultEncoding = "GB2312";

// The code page that the document's XML declaration names.
QByteArray DeclaredEncoding(const QDomDocument& document)
{
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isProcessingInstruction())
            continue;
        QDomProcessingInstruction declaration = node.toProcessingInstruction();
        if (declaration.target() != QLatin1String("xml"))
            break;
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*([\"'])([^\"']*)\\1"));
        QRegularExpressionMatch match = encoding.match(declaration.data());
        if (match.hasMatch())
            return match.captured(2).toLatin1();
        break;
    }
    return kDefaultEncoding;
}

// The document as text, one element per line. Written node by node: the
// document's own writer only knows the encodings of Qt's converters and
// would complain about the declaration's code page.
QString Serialize(const QDomDocument& document)
{
    QString text;
    QTextStream stream(&text);
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isProcessingInstruction() && node.toProcessingInstruction().target() == QLatin1String("xml"))
            stream << "<?xml " << node.toProcessingInstruction().data() << "?>\n";
        else
            node.save(stream, 0);
    }
    stream.flush();
    return text;
}

}  // namespace

CXMLManager::CXMLManager() = default;
CXMLManager::~CXMLManager() = default;

void CXMLManager::CreatDomDocument()
{
    m_document = std::make_unique<QDomDocument>();
}

QDomDocument* CXMLManager::GetDomDocument() const
{
    return m_document.get();
}

bool CXMLManager::LoadXML(const QString& path)
{
    CreatDomDocument();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read as bytes: the parser takes the encoding from the declaration.
    const QByteArray bytes = file.readAll();
    file.close();
    return m_document->setContent(bytes, false);
}

bool CXMLManager::SaveXML(const QString& path)
{
    if (!m_document)
        CreatDomDocument();
    const qZelvio::CTextCodec* codec = qZelvio::CTextCodec::ForName(DeclaredEncoding(*m_document));
    if (!codec)
        codec = qZelvio::CTextCodec::ForName(kDefaultEncoding);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    file.write(codec->FromUnicodeXml(Serialize(*m_document)));
    file.close();
    return true;
}
