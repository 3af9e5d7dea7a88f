// Days and dates for the real motions: days counted from 2000 January 1.5 (J2000, the epoch of
// the orbits' elements) and the civil dates of the Gregorian calendar, in UTC.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sc {

struct civil_date {
  int year = 2000, month = 1, day = 1;
};

// Midnight (UTC) at the start of the date, in days from J2000.
double j2000_day_of(const civil_date& d);
// The date on which the day falls.
civil_date date_of_j2000_day(double day);
// "YYYY-MM-DD" with a real date of the years 1000 to 9999; nullopt otherwise.
std::optional<civil_date> parse_iso_date(std::string_view s);
// "3 January 2027".
void date_words(const civil_date& d, std::array<char, 32>& out);

}  // namespace sc
