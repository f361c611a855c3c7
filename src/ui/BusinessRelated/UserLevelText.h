#pragma once

#include <QString>

// The translated name of a user level; empty for a level that is none.
QString UserLevelToString(int level);
