// A value, or the message saying why there is none.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quen::draw {

struct Failure {
    std::string message;
};

template <class T>
class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Both throw std::bad_variant_access when asked for what is not there.
    const T& value() const { return std::get<0>(state_); }
    const std::string& error() const { return std::get<1>(state_).message; }

    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, Failure> state_;
};

}  // namespace quen::draw
