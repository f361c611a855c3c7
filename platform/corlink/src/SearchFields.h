// The time and text fields of the searches' records, as the devices write
// and read them.
#pragma once

#include <corlink/Corlink.h>

#include <ctime>
#include <string>

namespace CorlinkSim {

// Local calendar fields as seconds; false for fields no device writes.
bool ToTime(const CORLINK_TIME& fields, time_t* time);
// Both ends, start not after stop.
bool ToSpan(const CORLINK_TIME& start, const CORLINK_TIME& stop, time_t* from, time_t* to);
void ToFields(time_t time, CORLINK_TIME* fields);
// Cut to the field; the record is zeroed beforehand.
void CopyText(const std::string& text, char* field, size_t width);
// A fixed text field up to its first NUL, at most its width.
std::string FieldText(const char* field, size_t width);

}  // namespace CorlinkSim
