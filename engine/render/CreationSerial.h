#pragma once
#include <cstdint>

namespace eng {

// A number that grows with every component made, copies included, so that "in creation order"
// can be sorted on even after slot indices have been reused. A copy takes a new number: a copy
// made from a template is created after it.
class CreationSerial {
public:
    CreationSerial() : value_(next()) {}
    CreationSerial(const CreationSerial&) : value_(next()) {}
    CreationSerial& operator=(const CreationSerial&) { return *this; }
    uint64_t value() const { return value_; }

private:
    static uint64_t next() {
        static uint64_t counter = 0;
        return ++counter;
    }
    uint64_t value_;
};

}  // namespace eng
