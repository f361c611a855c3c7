#pragma once

#include <exception>
#include <string>

namespace Zelvio {

// A failure the business layer throws: a broken invariant or a database
// failure. Level 1 names the kind, level 2 a detail of that kind.
class CError : public std::exception {
public:
    // The message stands between the two codes.
    CError(int level1, const std::string& message, int level2);
    ~CError() override;

    int GetLevel1() const { return m_level1; }
    int GetLevel2() const { return m_level2; }
    const std::string& GetMessage() const { return m_message; }

private:
    int m_level1;
    int m_level2;
    std::string m_message;
};

// How the model's load errors on stored rows begin.
inline constexpr char kDataAbnormal[] = "Database data abnormal, ";

}  // namespace Zelvio
