// XML kit: a document with a forward-only position. FindElem walks the
// siblings after the current element; IntoElem and OutOfElem change level.
// Documents come from devices: no DTD is read, nothing is fetched, and only
// the five predefined entities and character references are expanded.
#pragma once

#include <memory>
#include <string>

#if defined(MARKUP_BUILDING)
#define MARKUP_API __attribute__((visibility("default")))
#else
#define MARKUP_API
#endif

class MARKUP_API CMarkup {
public:
    CMarkup();
    // A text that is not well-formed still gives a document, holding what
    // could be read before the fault.
    explicit CMarkup(const std::string& text);
    ~CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    // Replaces the document; false when the text or file was not well-formed
    // (the part read before the fault is kept) or the file could not be read.
    bool SetDoc(const std::string& text);
    bool Load(const std::string& path);

    // Back to the top level, with no current element.
    void ResetPos();
    // The next sibling element of that name (any name when empty) after the
    // current one; when found it becomes current. The position stays otherwise.
    bool FindElem(const std::string& name = std::string());
    // The current element becomes the level searched, with no current element.
    bool IntoElem();
    // Back one level: the element that was entered is current again.
    bool OutOfElem();

    // The current element's name, its text (empty when it has child elements,
    // entities decoded), its inner markup exactly as it stands in the source
    // text, and one of its attributes ("" when missing).
    std::string GetTagName() const;
    std::string GetData() const;
    std::string GetElemContent() const;
    std::string GetAttrib(const std::string& name) const;

    std::string x_GetData() const { return GetData(); }
    std::string x_GetElemContent() const { return GetElemContent(); }
    std::string x_GetAttrib(const std::string& name) const { return GetAttrib(name); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
