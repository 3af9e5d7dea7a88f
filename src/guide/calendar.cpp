/*
 * Converts between Gregorian dates and days from J2000 by way of a whole count of days from 1970
 * January 1. Both directions work in integers on eras of 400 years, 146097 days each, and the
 * parser leans on the round trip between them to refuse dates that do not exist.
 */
#include "guide/calendar.hpp"

#include <cmath>
#include <cstdio>

namespace sc {

namespace {

// 1970 January 1 lies 10957.5 days before J2000.
constexpr double k_unix_epoch = -10957.5;

constexpr const char* k_months[] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

// Days from 1970 January 1 to the date, for any Gregorian date: the year is counted from March
// so that the leap day falls at its end.
long days_from_civil(int y, int m, int d) {
  // For 2000 January 1 the year becomes 1999, so era is 4, yoe 399, doy 306 and doe 146037, which
  // gives day 10957.
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

civil_date civil_from_days(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365: the era's last day, doe 146096, gives 145999 /
  // 365 = 399, not 400.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// Has no overflow check: the parser passes at most four characters.
bool digits(std::string_view s, int& out) {
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return !s.empty();
}

}  // namespace

double j2000_day_of(const civil_date& d) {
  return static_cast<double>(days_from_civil(d.year, d.month, d.day)) + k_unix_epoch;
}

// Floor, not a bare cast, which would round days before 1970 up. Day 0 is 10957.5 and floors to
// 10957, 2000 January 1.
civil_date date_of_j2000_day(double day) {
  return civil_from_days(static_cast<long>(std::floor(day - k_unix_epoch)));
}

std::optional<civil_date> parse_iso_date(std::string_view s) {
  civil_date d;
  if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !digits(s.substr(0, 4), d.year) ||
      !digits(s.substr(5, 2), d.month) || !digits(s.substr(8, 2), d.day) || d.year < 1000)
    return std::nullopt;
  // A date that does not exist (31 April) comes back as another one.
  const civil_date back = civil_from_days(days_from_civil(d.year, d.month, d.day));
  if (d.month < 1 || d.month > 12 || back.month != d.month || back.day != d.day)
    return std::nullopt;
  return d;
}

// A month outside 1 to 12 is printed as January, which keeps the index inside the table.
void date_words(const civil_date& d, std::array<char, 32>& out) {
  const int m = d.month >= 1 && d.month <= 12 ? d.month - 1 : 0;
  std::snprintf(out.data(), out.size(), "%d %s %d", d.day, k_months[m], d.year);
}

}  // namespace sc
