#pragma once

#include <QString>

#include <memory>

class QDomDocument;

// Holds the one XML document of the process: the client's own small files are
// read whole into it, inspected or built, and written whole. GUI thread only;
// one file at a time.
class CXMLManager {
public:
    CXMLManager();
    ~CXMLManager();
    CXMLManager(const CXMLManager&) = delete;
    CXMLManager& operator=(const CXMLManager&) = delete;

    void CreatDomDocument();
    QDomDocument* GetDomDocument() const;
    // A fresh document parsed from the file, in the encoding its declaration
    // names. False when the file cannot be read or is not well-formed, and for
    // anything but a regular file of at most kMaxFileSize bytes nested at most
    // 32 levels deep.
    bool LoadXML(const QString& path);
    // Writes the whole document, encoded as its declaration says (GB2312
    // without one). False when the file cannot be opened or something other
    // than a regular file is in its place.
    bool SaveXML(const QString& path);

    static CXMLManager m_sInstance;
    // The client's files hold a few entries; one far larger is no file of its
    // own and would only keep the start waiting.
    static constexpr qint64 kMaxFileSize = 256 << 10;

private:
    std::unique_ptr<QDomDocument> m_document;
};
