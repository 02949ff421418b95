#pragma once

#include "database/Value.h"

#include <string>

namespace lunavia::view {

/// A value as a grid cell shows it: NULL as the empty text; integers in decimal; floating
/// point and exact decimals with a decimal comma ("1,5", "-12,3400"); Boolean as "True" or
/// "False"; dates "dd/mm/yyyy", times "hh:mm:ss", date-times "dd/mm/yyyy hh:mm:ss" (the date
/// alone at midnight); binary data as "(BLOB)"; text as it is.
std::string ValueText(const Value& AValue);

/// Orders two values of one column: NULL first, numbers by value (whatever their kind),
/// texts alphabetically with accents and letter case deciding only between otherwise equal
/// texts, dates and times chronologically. Negative, zero or positive like strcmp.
int CompareValues(const Value& ALeft, const Value& ARight);

/// Whether `AText` matches an SQL LIKE pattern ("%" any run of characters, "_" any one
/// character, no escape character), character by character.
bool MatchesLike(const std::string& AText, const std::string& APattern);

}  // namespace lunavia::view
