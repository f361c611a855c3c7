#include "markup/CMarkup.h"

#include <pugixml.hpp>

#include <sstream>

struct CMarkup::Impl {
    pugi::xml_document document;
    pugi::xml_node level;    // the element whose children are searched
    pugi::xml_node current;  // null when there is no current element

    bool Accept(const pugi::xml_parse_result& result)
    {
        level = document;
        current = pugi::xml_node();
        return bool(result);
    }
};

CMarkup::CMarkup() : m_impl(std::make_unique<Impl>())
{
    m_impl->level = m_impl->document;
}

CMarkup::CMarkup(const std::string& text) : CMarkup()
{
    SetDoc(text);
}

CMarkup::~CMarkup() = default;

bool CMarkup::SetDoc(const std::string& text)
{
    m_impl->document.reset();
    return m_impl->Accept(m_impl->document.load_buffer(text.data(), text.size(), pugi::parse_default));
}

bool CMarkup::Load(const std::string& path)
{
    m_impl->document.reset();
    return m_impl->Accept(m_impl->document.load_file(path.c_str(), pugi::parse_default));
}

void CMarkup::ResetPos()
{
    m_impl->level = m_impl->document;
    m_impl->current = pugi::xml_node();
}

bool CMarkup::FindElem(const std::string& name)
{
    pugi::xml_node node = m_impl->current ? m_impl->current.next_sibling() : m_impl->level.first_child();
    for (; node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && (name.empty() || name == node.name())) {
            m_impl->current = node;
            return true;
        }
    }
    return false;
}

bool CMarkup::IntoElem()
{
    if (!m_impl->current)
        return false;
    m_impl->level = m_impl->current;
    m_impl->current = pugi::xml_node();
    return true;
}

bool CMarkup::OutOfElem()
{
    if (m_impl->level == m_impl->document)
        return false;
    m_impl->current = m_impl->level;
    m_impl->level = m_impl->level.parent();
    return true;
}

std::string CMarkup::GetTagName() const
{
    return m_impl->current ? m_impl->current.name() : "";
}

std::string CMarkup::GetData() const
{
    if (!m_impl->current || m_impl->current.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        return std::string();
    std::string text;
    for (pugi::xml_node child : m_impl->current.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

std::string CMarkup::GetElemContent() const
{
    if (!m_impl->current)
        return std::string();
    std::ostringstream out;
    for (pugi::xml_node child : m_impl->current.children())
        child.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::string CMarkup::GetAttrib(const std::string& name) const
{
    if (!m_impl->current)
        return std::string();
    return m_impl->current.attribute(name.c_str()).value();
}
