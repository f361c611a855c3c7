#include "CGenericDS.h"

#include "CXMLManager.h"

#include <QDomDocument>

namespace {

QString FromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

bool CGenericDS::CreateASRoot(const std::string& name)
{
    CXMLManager& manager = CXMLManager::m_sInstance;
    manager.CreatDomDocument();
    QDomDocument* document = manager.GetDomDocument();
    document->appendChild(document->createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"GB2312\"")));
    m_element = document->createElement(FromStd(name));
    document->appendChild(m_element);
    return true;
}

bool CGenericDS::LoadXML(const QString& path)
{
    CXMLManager& manager = CXMLManager::m_sInstance;
    if (!manager.LoadXML(path))
        return false;
    m_element = manager.GetDomDocument()->documentElement();
    return true;
}

void CGenericDS::SaveXML(const QString& path)
{
    CXMLManager::m_sInstance.SaveXML(path);
}

std::string CGenericDS::GetName() const
{
    if (m_element.isNull())
        return std::string();
    return m_element.tagName().toUtf8().toStdString();
}

int CGenericDS::GetNumberOfChildren() const
{
    int count = 0;
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        ++count;
    return count;
}

CGenericDS CGenericDS::GetChild(int index) const
{
    if (index < 0)
        return CGenericDS();
    QDomElement child = m_element.firstChildElement();
    for (int i = 0; i < index && !child.isNull(); ++i)
        child = child.nextSiblingElement();
    return CGenericDS(child);
}

std::vector<CGenericDS> CGenericDS::GetChildren() const
{
    std::vector<CGenericDS> children;
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.emplace_back(child);
    return children;
}

CGenericDS CGenericDS::GetChildByName(const std::string& name) const
{
    if (m_element.isNull())
        return CGenericDS();
    QDomNodeList found = m_element.elementsByTagName(FromStd(name));
    if (found.isEmpty())
        return CGenericDS();
    return CGenericDS(found.at(0).toElement());
}

CGenericDS CGenericDS::CreateChild(const std::string& name)
{
    QDomDocument* document = CXMLManager::m_sInstance.GetDomDocument();
    if (m_element.isNull() || !document)
        return CGenericDS();
    QDomElement child = document->createElement(FromStd(name));
    m_element.appendChild(child);
    return CGenericDS(child);
}

bool CGenericDS::FirstText(QString& text) const
{
    for (QDomNode child = m_element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText()) {
            text = child.toText().data();
            return true;
        }
    }
    return false;
}

bool CGenericDS::GetValue(int& out) const
{
    QString text;
    if (!FirstText(text)) {
        out = -1;
        return false;
    }
    out = text.toInt();
    return true;
}

bool CGenericDS::GetValue(unsigned long& out) const
{
    // Parsed as a signed int, as the files were always written.
    int value = 0;
    bool found = GetValue(value);
    out = static_cast<unsigned long>(static_cast<long>(value));
    return found;
}

bool CGenericDS::GetValue(bool& out) const
{
    int value = 0;
    bool found = GetValue(value);
    out = found && value != 0;
    return found;
}

bool CGenericDS::GetValue(double& out) const
{
    QString text;
    if (!FirstText(text)) {
        out = -1.0;
        return false;
    }
    out = text.toDouble();
    return true;
}

bool CGenericDS::GetValue(std::string& out) const
{
    QString text;
    if (!FirstText(text)) {
        out.clear();
        return false;
    }
    out = text.toUtf8().toStdString();
    return true;
}

bool CGenericDS::SetValue(const std::string& value)
{
    if (m_element.isNull())
        return false;
    for (QDomNode child = m_element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText()) {
            child.toText().setData(FromStd(value));
            return true;
        }
    }
    QDomDocument* document = CXMLManager::m_sInstance.GetDomDocument();
    m_element.appendChild(document ? document->createTextNode(FromStd(value))
                                   : m_element.ownerDocument().createTextNode(FromStd(value)));
    return true;
}

bool CGenericDS::GetAttribute(const std::string& name, int& out) const
{
    if (m_element.isNull())
        return false;
    QString value = m_element.attribute(FromStd(name));
    if (value.isEmpty())
        return false;
    out = value.toInt();
    return true;
}

bool CGenericDS::GetAttribute(const std::string& name, double& out) const
{
    if (m_element.isNull())
        return false;
    QString value = m_element.attribute(FromStd(name));
    if (value.isEmpty())
        return false;
    out = value.toDouble();
    return true;
}

bool CGenericDS::GetAttribute(const std::string& name, std::string& out) const
{
    if (m_element.isNull())
        return false;
    out = m_element.attribute(FromStd(name)).toLocal8Bit().toStdString();
    return !out.empty();
}

bool CGenericDS::SetAttribute(const QString& name, const QString& value)
{
    if (m_element.isNull())
        return false;
    m_element.setAttribute(name, value);
    return true;
}
