#pragma once

#include <string>

namespace qn {

class Clock {
public:
    virtual ~Clock() = default;
    // Today's local date as "DD MM YYYY".
    virtual std::string Today() const = 0;
};

// A stored "DD MM YYYY" date as a person reads it anywhere: "YYYY-MM-DD" (ISO 8601).
// Text of any other form is returned as it is.
std::string IsoDate(const std::string& stored);

class SystemClock final : public Clock {
public:
    std::string Today() const override;
};

}  // namespace qn
