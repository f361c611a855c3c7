#pragma once

// The columns of a local log table, the search page's and an exported
// file's read again alike.
namespace LocalLogColumns {

constexpr int kTime = 1;
constexpr int kServer = 4;
constexpr int kDetail = 5;
constexpr int kNotation = 7;

}  // namespace LocalLogColumns
