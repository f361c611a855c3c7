#include "CXMLManager.h"

#include "CTextCodec.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>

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

// The client's files nest a few levels. The document builder slows down with
// every level, so a file nested thousands deep would hold the start: such a
// file is refused before it is built.
bool IsShallow(const QByteArray& bytes)
{
    const int maxDepth = 32;
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // A malformed file is left to the parser to refuse.
    return true;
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
    // Checked before the open: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read as bytes: the parser takes the encoding from the declaration.
    const QByteArray bytes = file.readAll();
    file.close();
    // A compiled-in file is ours; only one from outside may nest too deep.
    const bool builtIn = path.startsWith(u':');
    return (builtIn || IsShallow(bytes)) && m_document->setContent(bytes, false);
}

bool CXMLManager::SaveXML(const QString& path)
{
    if (!m_document)
        CreatDomDocument();
    const qZelvio::CTextCodec* codec = qZelvio::CTextCodec::ForName(DeclaredEncoding(*m_document));
    if (!codec)
        codec = qZelvio::CTextCodec::ForName(kDefaultEncoding);
    // A pipe in the file's place would wait for a reader for ever.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    file.write(codec->FromUnicodeXml(Serialize(*m_document)));
    file.close();
    return true;
}
