#pragma once

#include <string>

namespace qn {

class Clock {
public:
    virtual ~Clock() = default;
    // Today's local date as "DD MM YYYY".
    virtual std::string Today() const = 0;
};

class SystemClock final : public Clock {
public:
    std::string Today() const override;
};

}  // namespace qn
