#include "markup/CMarkup.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>

namespace {

constexpr std::string::size_type npos = std::string::npos;

// The index just after the '>' that ends the tag whose name starts at from,
// quoted attribute values skipped; npos when the text ends first.
std::string::size_type TagEnd(const std::string& text, std::string::size_type from)
{
    std::string::size_type at = text.find_first_of("\"'>", from);
    while (at != npos && text[at] != '>') {
        const std::string::size_type closing = text.find(text[at], at + 1);
        if (closing == npos)
            return npos;
        at = text.find_first_of("\"'>", closing + 1);
    }
    return at == npos ? npos : at + 1;
}

// The index after a markup declaration ("<!..." other than a comment or a
// section), nested brackets and quotes skipped; npos when the text ends first.
std::string::size_type DeclarationEnd(const std::string& text, std::string::size_type from)
{
    char quote = 0;
    size_t brackets = 0;
    for (std::string::size_type at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            if (brackets > 0)
                --brackets;
        } else if (c == '>' && brackets == 0) {
            return at + 1;
        }
    }
    return npos;
}

std::string::size_type After(const std::string& text, std::string::size_type from, const char* end)
{
    const std::string::size_type at = text.find(end, from);
    return at == npos ? npos : at + std::char_traits<char>::length(end);
}

// Where the inner markup of the element whose name starts at nameAt lies in
// text: a forward scan that counts start and end tags and steps over
// comments, sections, instructions and declarations. An element the text
// does not close runs to the end of the text. No recursion, so deep nesting
// costs only time.
void ContentSpan(const std::string& text, std::string::size_type nameAt, std::string::size_type& begin,
                 std::string::size_type& end)
{
    begin = end = 0;
    const std::string::size_type startEnd = TagEnd(text, nameAt);
    if (startEnd == npos || text[startEnd - 2] == '/')
        return;
    begin = startEnd;
    size_t depth = 0;
    std::string::size_type at = begin;
    while (at < text.size()) {
        const std::string::size_type open = text.find('<', at);
        if (open == npos)
            break;
        const char next = open + 1 < text.size() ? text[open + 1] : '\0';
        if (next == '!' && text.compare(open, 4, "<!--") == 0) {
            at = After(text, open + 4, "-->");
        } else if (next == '!' && text.compare(open, 9, "<![CDATA[") == 0) {
            at = After(text, open + 9, "]]>");
        } else if (next == '!') {
            at = DeclarationEnd(text, open + 2);
        } else if (next == '?') {
            at = After(text, open + 2, "?>");
        } else if (next == '/') {
            if (depth == 0) {
                end = open;
                return;
            }
            --depth;
            at = TagEnd(text, open + 2);
        } else {
            at = TagEnd(text, open + 1);
            if (at != npos && text[at - 2] != '/')
                ++depth;
        }
        if (at == npos)
            break;
    }
    end = text.size();
}

} // namespace

struct CMarkup::Impl {
    std::string source;  // the text as given, for inner markup taken verbatim
    pugi::xml_document document;
    pugi::xml_node level;    // the element whose children are searched
    pugi::xml_node current;  // null when there is no current element

    bool Read(std::string text)
    {
        document.reset();
        source = std::move(text);
        // UTF-8 as given, so that node offsets are offsets into source.
        const pugi::xml_parse_result result =
            document.load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8);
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
    return m_impl->Read(text);
}

bool CMarkup::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool read = in.good() || in.eof();
    return m_impl->Read(read ? std::move(text) : std::string()) && read;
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
    const std::string& source = m_impl->source;
    const ptrdiff_t offset = m_impl->current.offset_debug();
    const std::string name = m_impl->current.name();
    if (offset <= 0 || size_t(offset) >= source.size() || source.compare(size_t(offset), name.size(), name) != 0)
        return std::string();
    std::string::size_type begin = 0;
    std::string::size_type end = 0;
    ContentSpan(source, size_t(offset) + name.size(), begin, end);
    return source.substr(begin, end - begin);
}

std::string CMarkup::GetAttrib(const std::string& name) const
{
    if (!m_impl->current)
        return std::string();
    return m_impl->current.attribute(name.c_str()).value();
}
