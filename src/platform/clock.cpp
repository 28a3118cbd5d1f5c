/*
 * Turns stored "DD MM YYYY" dates into ISO form and supplies today's local date in the stored form
 * for the Clock interface.
 */
#include "platform/clock.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace qn {

std::string IsoDate(const std::string& stored)
{
    const bool digits = std::all_of(stored.begin(), stored.end(), [](unsigned char c) {
        return c == ' ' || std::isdigit(c);
    });
    // Only ten characters with spaces at indices 2 and 5 and digits everywhere else pass; text
    // already in ISO form comes back unchanged.
    if (stored.size() != 10 || stored[2] != ' ' || stored[5] != ' ' || !digits ||
        std::count(stored.begin(), stored.end(), ' ') != 2)
        return stored;
    return stored.substr(6, 4) + "-" + stored.substr(3, 2) + "-" + stored.substr(0, 2);
}

std::string SystemClock::Today() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    // tm_mon counts from zero and tm_year from 1900, hence the adjustments.
    std::snprintf(text, sizeof text, "%02d %02d %04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
}

}  // namespace qn
