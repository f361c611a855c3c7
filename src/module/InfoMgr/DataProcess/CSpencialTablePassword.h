#pragma once

#include <string>

namespace Zelvio {

// Table TSpecial1: the one remembered login, a user name and a password with
// their lengths in bytes. Both texts are kept by the secret store; a row of
// an older file in Base64 without padding is still read, and the next write
// stores it encrypted.
class CSpencialTablePassword {
public:
    static bool IsTableCreate();
    static void CreateTable();
    static bool HasValues();
    // The first row; false (the strings untouched) when there is none.
    static bool Select(std::string& name, std::string& password);
    // Overwrites every row.
    static void Update(const std::string& name, const std::string& password);
    static void InsertInto(const std::string& name, const std::string& password);
};

}  // namespace Zelvio
